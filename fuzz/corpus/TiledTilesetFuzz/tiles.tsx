<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="tiles" tilewidth="16" tileheight="16" tilecount="25" columns="5">
 <image source="tiles-default.png" width="80" height="80"/>
 <tile id="0">
  <properties>
   <property name="name" value="GroundLeftTile"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="name" value="GroundRightTile"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="name" value="GroundTopTile"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="name" value="GroundDownTile"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="name" value="CornerTopLeftTile"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="name" value="CornerTopRightTile"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="name" value="CornerDownLeftTile"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="name" value="CornerDownRightTile"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="name" value="BackgroundTile"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="name" value="DarkBackgroundTile"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="name" value="SmallTopLeftTile"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="name" value="SmallTopCenterTile"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="name" value="SmallTopRightTile"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="name" value="SmallDownLeftTile"/>
   <property name="solid" type="bool" value="false"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="name" value="SmallDownCenterTile"/>
   <property name="solid" type="bool" value="false"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="name" value="SmallDownRightTile"/>
   <property name="solid" type="bool" value="false"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="name" value="LeftDotDownCorner"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="name" value="RightDotDownCorner"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="name" value="LeftDotTopCorner"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="name" value="RightDotTopCorner"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="name" value="PillarBodyTile"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="name" value="PillarTopTile"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="name" value="PillarDownTile"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="name" value="PillarDotTopCorner"/>
  </properties>
 </tile>
 <tile id="24">
  <properties>
   <property name="name" value="PillarDotDownCorner"/>
  </properties>
 </tile>
</tileset>
