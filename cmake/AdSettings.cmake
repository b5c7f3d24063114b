# The ad SDK key and the four ad unit ids are build settings, never written in the code. This file
# checks their form; CMakeLists.txt includes it, and `cmake -D... -P cmake/AdSettings.cmake` runs the
# same checks alone.

function(tagalong_check_ad_settings)
  set(key "${TAGALONG_AD_SDK_KEY}")
  string(LENGTH "${key}" length)
  if(NOT length EQUAL 86 OR NOT key MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "TAGALONG_AD_SDK_KEY must be 86 characters of letters, digits, '-' and '_' "
                        "(it has ${length} characters)")
  endif()
  set(seen "")
  foreach(name TAGALONG_AD_UNIT_INTERSTITIAL TAGALONG_AD_UNIT_REWARDED TAGALONG_AD_UNIT_BANNER TAGALONG_AD_UNIT_MREC)
    set(id "${${name}}")
    if(NOT id MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]$")
      message(FATAL_ERROR "${name} must be 16 lower-case hexadecimal digits, not '${id}'")
    endif()
    list(FIND seen "${id}" earlier)
    if(NOT earlier EQUAL -1)
      message(FATAL_ERROR "${name} is '${id}', the same as another ad unit; the four ad units must all differ")
    endif()
    list(APPEND seen "${id}")
  endforeach()
endfunction()

# Stand-in values for development builds; a release build passes its own with -D.
set(TAGALONG_AD_SDK_KEY "TagalongStandInAdKey_not-for-release_0123456789-abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJK"
    CACHE STRING "The ad SDK key: 86 characters of letters, digits, '-' and '_'")
set(TAGALONG_AD_UNIT_INTERSTITIAL "00000000000000a1" CACHE STRING "Ad unit of the interstitial: 16 lower-case hex digits")
set(TAGALONG_AD_UNIT_REWARDED "00000000000000b2" CACHE STRING "Ad unit of the rewarded video: 16 lower-case hex digits")
set(TAGALONG_AD_UNIT_BANNER "00000000000000c3" CACHE STRING "Ad unit of the banner: 16 lower-case hex digits")
set(TAGALONG_AD_UNIT_MREC "00000000000000d4" CACHE STRING "Ad unit of the medium rectangle: 16 lower-case hex digits")

tagalong_check_ad_settings()
