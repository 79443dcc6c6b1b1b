#pragma once
// NavPolyFlags: the area id and flags every polygon of our navigation meshes carries
// (Detour's query filters pass a polygon only when its flags meet theirs).
namespace vornask::NavPolyFlags {

constexpr unsigned char kGroundArea = 0;
constexpr unsigned short kWalk = 1;

} // namespace vornask::NavPolyFlags
