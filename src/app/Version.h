#pragma once

namespace tagalong {

const char* Version();

}  // namespace tagalong
