// Built meshes kept on disk: the next build from the same markers reads the mesh back and
// answers the same paths; a damaged file is ignored with a warning and written anew; other
// markers build and keep a mesh of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/nav/nav_fixture.h"

namespace navtest {
namespace {

namespace fs = std::filesystem;

class KeptMesh : public WallFloor {
 protected:
  void SetUp() override {
    WallFloor::SetUp();
    dir = fs::temp_directory_path() / ("gs-nav-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    NavMeshWorld::setDiskCacheFolder(dir);
  }
  void TearDown() override {
    NavMeshWorld::setDiskCacheFolder({});
    fs::remove_all(dir);
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    if (fs::exists(dir))
      for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    return out;
  }
  std::vector<Vec3> around() {
    NavPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    return path.corners;
  }
  fs::path dir;
};

TEST_F(KeptMesh, TheNextBuildReadsTheMeshBackAndAnswersTheSame) {
  ASSERT_TRUE(world().build());
  const int polygons = world().polygonCount();
  const std::vector<Vec3> built = around();
  ASSERT_EQ(files().size(), 1u) << "the build keeps its mesh";
  EXPECT_EQ(files()[0].extension(), ".nav");

  LogCapture log;
  ASSERT_TRUE(world().build());
  EXPECT_EQ(world().polygonCount(), polygons);
  EXPECT_EQ(around(), built);
  EXPECT_FALSE(log.contains("Navigation mesh")) << "a good file reads back quietly";
  EXPECT_EQ(files().size(), 1u);
}

TEST_F(KeptMesh, ADamagedFileIsIgnoredAndWrittenAnew) {
  ASSERT_TRUE(world().build());
  const std::vector<Vec3> built = around();
  const fs::path kept = files().at(0);
  const auto size = fs::file_size(kept);
  for (int damage = 0; damage < 2; ++damage) {
    SCOPED_TRACE(damage == 0 ? "cut short" : "a flipped byte");
    if (damage == 0) {
      fs::resize_file(kept, size / 3);
    } else {
      std::fstream io(kept, std::ios::in | std::ios::out | std::ios::binary);
      io.seekp(static_cast<std::streamoff>(size / 2));
      io.put('\x5a');
    }
    LogCapture log;
    ASSERT_TRUE(world().build());
    EXPECT_TRUE(log.contains("Navigation mesh cache file", LogLevel::Warning));
    EXPECT_EQ(around(), built) << "the mesh is built again";
    EXPECT_EQ(fs::file_size(kept), size) << "and kept again";
  }
}

TEST_F(KeptMesh, OtherMarkersKeepAMeshOfTheirOwn) {
  ASSERT_TRUE(world().build());
  const std::vector<Vec3> built = around();
  const fs::path first = files().at(0);
  wall->transform().setPosition({0, 1, 3});
  ASSERT_TRUE(world().build());
  ASSERT_EQ(files().size(), 2u) << "a moved wall is another mesh";
  const fs::path moved = files()[0] == first ? files()[1] : files()[0];
  EXPECT_NE(around(), built);

  // The file is what the next build from those markers uses: given the moved wall's mesh,
  // the first markers answer as the moved wall does.
  const std::vector<Vec3> movedPath = around();
  wall->transform().setPosition({0, 1, 0});
  fs::copy_file(moved, first, fs::copy_options::overwrite_existing);
  ASSERT_TRUE(world().build());
  EXPECT_EQ(around(), movedPath);
}

}  // namespace
}  // namespace navtest
