// Texture pixels and versions, the generators, and the primitive meshes' geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/primitive_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/texture_gen.h"

using namespace engine;

namespace {

// Paints small textures, builds primitive meshes and compares single pixels, counts and bounds
// with values worked out by hand. The texture tests follow the version number through writes,
// reads, fills and copies, because a renderer uploads again when it moves. The generator tests
// sample pixels at chosen places or count them over the whole image. The mesh tests run one body
// over several kinds, measuring extent, normals and winding from the vertex and index lists.
float distanceRgb(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(Texture, WritesBumpTheVersionAndReadsClampOrWrap) {
  Texture t(4, 2, Color::black());
  std::uint64_t v = t.version();
  t.SetPixel(3, 1, Color::red());
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.GetPixel(3, 1), Color::red());
  // Both coordinates clamp separately: x = 9 becomes 3 and y = 9 becomes 1, the texel just painted
  // red.
  EXPECT_EQ(t.GetPixel(9, 9), Color::red()) << "reads past the edge clamp";
  v = t.version();
  t.SetPixel(4, 0, Color::red());
  EXPECT_EQ(t.version(), v) << "a write outside is dropped";
  // Row 0 is v = 0: the top-right texel sits at uv near (1, 1).
  EXPECT_NEAR(t.GetPixelBilinear(0.875f, 0.75f).r, 1.0f, 1e-3);
  // Texel centres lie at (x + 0.5) / size, so u = 0.875 is 3.5 / 4 and v = 0.75 is 1.5 / 2, the
  // middle of texel (3, 1), where no neighbour blends in. With Repeat, -0.125 gains 1 and lands on
  // that same centre; clamped, it would read black from column 0.
  t.wrapMode = WrapMode::Repeat;
  EXPECT_NEAR(t.GetPixelBilinear(-0.125f, 0.75f).r, 1.0f, 1e-3) << "u = -1/8 wraps to the last column";

  Texture other(4, 2, Color::green());
  EXPECT_TRUE(t.CopyFrom(other));
  EXPECT_EQ(t.GetPixel(3, 1), Color::green());
  // A source of another size is refused rather than scaled or cropped.
  EXPECT_FALSE(t.CopyFrom(Texture(2, 2)));
}

TEST(Texture, APaintedTextureIsPaintedOnFirstUseWithoutAChange) {
  int painted = 0;
  // Each call makes a new texture, but all of them add to the same counter, so the totals below
  // tell which textures ran their painter.
  auto make = [&] {
    return Texture::CreatePainted(2, 2, Color::black(), [&](Texture& t) {
      ++painted;
      t.SetPixel(1, 1, Color::red());
    });
  };
  auto read = make();
  // The version has to be taken before the first read, since that read runs the painter and its
  // SetPixel must leave the number alone.
  const std::uint64_t v = read->version();
  EXPECT_EQ(painted, 0) << "making it paints nothing";
  EXPECT_EQ(read->GetPixel(1, 1), Color::red());
  EXPECT_EQ(read->GetPixel(0, 0), Color::black()) << "the rest keeps the fill";
  EXPECT_EQ(read->version(), v) << "painting is not a change a renderer must upload again";
  read->SetPixel(1, 1, Color::white());
  EXPECT_EQ(read->GetPixel(1, 1), Color::white()) << "a later write is kept, not painted over";
  EXPECT_EQ(painted, 1);

  Texture copy(2, 2, Color::black());
  ASSERT_TRUE(copy.CopyFrom(*make()));
  EXPECT_EQ(copy.GetPixel(1, 1), Color::red()) << "a copy takes the painted pixels";
  auto filled = make();
  filled->Fill(Color::white());
  EXPECT_EQ(filled->GetPixel(1, 1), Color::white()) << "a fill replaces the painting, which never runs";
  // The first texture painted once and the source of the copy once; the filled one added nothing.
  EXPECT_EQ(painted, 2);
}

TEST(TextureGen, DirtCoverageRunsFromCleanToFullAndIsRepeatable) {
  Color paint{0.9f, 0.1f, 0.1f, 1}, mud{0.35f, 0.25f, 0.12f, 1};
  auto clean = textures::Dirt(32, 7, paint, mud, 0.0f);
  auto full = textures::Dirt(32, 7, paint, mud, 1.0f);
  auto half = textures::Dirt(32, 7, paint, mud, 0.5f);
  auto again = textures::Dirt(32, 7, paint, mud, 0.5f);
  int dirtyFull = 0, dirtyHalf = 0, cleanDirty = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Paint and mud differ by 0.55 + 0.15 + 0.02 = 0.72, so a pixel passes 0.5 only when it is
      // clearly nearer to mud than to paint. Slight shading of the paint does not count as dirt.
      auto dirty = [&](const Texture& t) { return distanceRgb(t.GetPixel(x, y), paint) > 0.5f; };
      cleanDirty += dirty(*clean);
      dirtyFull += dirty(*full);
      dirtyHalf += dirty(*half);
      EXPECT_EQ(half->GetPixel(x, y), again->GetPixel(x, y));
      EXPECT_FLOAT_EQ(full->GetPixel(x, y).a, 1.0f);
    }
  EXPECT_EQ(cleanDirty, 0);
  EXPECT_EQ(dirtyFull, 32 * 32);
  // Of 1024 pixels, between 205 and 818 must be dirty. The wide band allows for uneven noise while
  // still ruling out a result that is nearly clean or nearly covered.
  EXPECT_GT(dirtyHalf, 32 * 32 / 5);
  EXPECT_LT(dirtyHalf, 32 * 32 * 4 / 5);
}

TEST(TextureGen, ShapesAreOpaqueInsideAndClearOutside) {
  auto disc = textures::Icon(textures::IconShape::Disc, 32, Color::white());
  EXPECT_FLOAT_EQ(disc->GetPixel(16, 16).a, 1.0f);
  EXPECT_FLOAT_EQ(disc->GetPixel(0, 0).a, 0.0f);
  auto ring = textures::Icon(textures::IconShape::Ring, 32, Color::white());
  EXPECT_FLOAT_EQ(ring->GetPixel(16, 16).a, 0.0f) << "a ring is hollow";
  // This pixel is straight above the middle by 16 - 6 = 10 pixels, which falls within the band of
  // the ring.
  EXPECT_FLOAT_EQ(ring->GetPixel(16, 6).a, 1.0f);
  auto strip = textures::ArrowStrip(16, 4, Color::yellow());
  EXPECT_EQ(strip->width(), 64);
  // The same chevron repeats every 16 pixels.
  for (int x = 0; x < 16; ++x) EXPECT_EQ(strip->GetPixel(x, 8), strip->GetPixel(x + 32, 8));
  auto stripes = textures::Stripes(8, 2, Color::white(), Color::black(), 4);
  EXPECT_EQ(stripes->GetPixel(1, 0), Color::white());
  EXPECT_EQ(stripes->GetPixel(2, 1), Color::black());
  auto checker = textures::Checker(8, 2, Color::white(), Color::black());
  EXPECT_EQ(checker->GetPixel(0, 0), Color::white());
  EXPECT_EQ(checker->GetPixel(7, 0), Color::black());
}

class PrimitiveMesh : public ::testing::TestWithParam<MeshKind> {};

// The names are picked by enum value, so their order must follow MeshKind. Capsule keeps its place
// although it is not instantiated below; without it Plane and Quad would get the wrong names or
// read past the array.
std::string meshName(const ::testing::TestParamInfo<MeshKind>& info) {
  static const char* const names[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Quad"};
  return names[static_cast<int>(info.param)];
}

TEST_P(PrimitiveMesh, FillsTheUnitCubeWithOutwardFrontFaces) {
  MeshData m = buildPrimitive(GetParam(), 12);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // The bounds start inside out, so the first vertex replaces both of them.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : m.vertices) {
    EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4);
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4);
  // Height has just an upper limit because the plane lies flat and has none.
  EXPECT_LE(hi.y - lo.y, 1.0f + 1e-4);
  EXPECT_LE(std::fabs(lo.x + hi.x), 1e-4) << "centred";
  int wrong = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    Vec3 face = Cross(b.position - a.position, c.position - a.position);
    // A triangle squeezed to a line or a point has no direction to judge, so it is passed over.
    if (face.length() < 1e-9f) continue;
    // Counter-clockwise seen from outside in a left-handed space: the cross product points in.
    if (Dot(face, a.normal) >= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
}

// Capsule is left out because it builds no vertices, as the next test checks, and there would be
// nothing to measure.
INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMesh,
                         ::testing::Values(MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Plane,
                                           MeshKind::Quad),
                         meshName);

TEST(PrimitiveMeshFaces, PlaneFacesUpAndQuadFacesTheCameraBehindIt) {
  EXPECT_TRUE(NearlyEqual(buildPrimitive(MeshKind::Plane).vertices[0].normal, Vec3::up()));
  EXPECT_TRUE(NearlyEqual(buildPrimitive(MeshKind::Quad).vertices[0].normal, -Vec3::forward()));
  EXPECT_TRUE(buildPrimitive(MeshKind::Capsule).vertices.empty());
}

}  // namespace
