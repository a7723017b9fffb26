#pragma once
// Shapes for machines and sites, built in metres around the origin with normals and texture
// coordinates in [0, 1]. Every shape is closed (each edge, welded by position, is shared by two
// triangles that face away from each other), so shadows and culling see solid parts.
// Content names them with parameters (mesh_kit_names.h); code can call them directly.

#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace og {

/// Appends `part` moved by `transform` (normals follow; mirroring keeps faces outward). The
/// result is marked closed while every part is.
void appendMesh(MeshData& into, const MeshData& part, const Mat4& transform = Mat4(1.f));

/// A box of `size` whose edges are rounded with radius `bevel` in `segments` steps.
MeshData kitBevelBox(Vec3 size, float bevel, int segments);
/// A box whose edges are cut off flat `bevel` from each face.
MeshData kitChamferBox(Vec3 size, float bevel);
/// A box section along z from size0 (at z = −length/2) to size1 (at +length/2), corners cut by
/// `chamfer`; hollow with walls `wall` thick when wall > 0, so smaller sections can slide inside.
MeshData kitTaperBox(Vec2 size0, Vec2 size1, float length, float wall, float chamfer);
/// A closed outline of (radius, height) points turned about the y axis. Neighbouring profile
/// edges meeting at less than `smoothDegrees` share normals.
MeshData kitRevolve(std::vector<Vec2> profile, int segments, float smoothDegrees = 30.f);
/// A solid cylinder along y, centred.
MeshData kitCylinder(float radius, float length, int segments);
/// A tube along y with flat ring caps.
MeshData kitTube(float radius, float inner, float length, int segments);
/// A tyre about the y axis: rounded carcass from the bead at `inner` to `radius`, and `lugs`
/// chevron tread blocks.
MeshData kitTyre(float radius, float width, float inner, int lugs, int segments);
/// A dished wheel rim about the y axis (hub face at +y) with `bolts` wheel nuts.
MeshData kitRim(float radius, float width, int bolts, int segments);
/// Hydraulic barrel along +z from 0 to `length`: eye at the origin, gland at the far end.
MeshData kitHydraulicBarrel(float radius, float length, int segments);
/// Hydraulic rod along +z from 0 to `length` with its eye at the origin.
MeshData kitHydraulicRod(float radius, float length, int segments);
/// Winch drum about the x axis with flanges.
MeshData kitWinch(float radius, float width, int segments);
/// Rail along x (centred) at `height` above y = 0 with a knee rail and `posts` posts.
MeshData kitHandrail(float length, float height, int posts, float radius);
/// Ladder from y = 0 up `height`, stiles `width` apart, `rungs` rungs.
MeshData kitLadder(float height, float width, int rungs, float radius);
/// Truss panel in the x-y plane: chords at top and bottom, posts and alternating diagonals.
/// `chamfer` cuts the bars' edges by that share of their thickness; 0 makes plain boxes, a ninth
/// of the triangles, for trusses seen only from afar.
MeshData kitLattice(float length, float height, float depth, int bays, float bar, float chamfer = 0.12f);
/// Frame with `slats` horizontal slats in the x-y plane (radiator grilles, vents, fences); the
/// frame's edges are cut by `chamfer` × `frame`.
MeshData kitGrille(float width, float height, float depth, int slats, float frame, float chamfer = 0.2f);
/// A bar of square section `thickness` from a to b, its edges cut by `chamfer` × `thickness`.
MeshData kitBar(Vec3 a, Vec3 b, float thickness, float chamfer = 0.12f);
/// A 2D outline in the x-y plane (any simple polygon) extruded `depth` along z, centred, with
/// rectangular openings `holes` given as (x0, y0, x1, y1).
MeshData kitExtrude(const std::vector<Vec2>& outline, const std::vector<Vec4>& holes, float depth);

/// Triangles (index triples into the returned points) covering a simple polygon minus holes
/// that lie inside it; empty when the outline has fewer than three points.
std::vector<uint32_t> triangulatePolygon(const std::vector<Vec2>& outline, const std::vector<std::vector<Vec2>>& holes,
                                         std::vector<Vec2>& points);

}  // namespace og
