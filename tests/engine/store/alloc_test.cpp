// A frame's reads and an idle frame's commit allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "store_fixture.h"

namespace {
// Per thread: the store syncs on a worker of its own, whose allocations are not the frame's.
thread_local long g_allocations = 0;
}

// Counts every allocation of the calling thread; the store's SQLite uses malloc directly.
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine::testing {
namespace {

class AllocTest : public StoreTest {};

// Keys longer than the short-string buffer, so building a std::string per read would show.
constexpr const char* kKeys[] = {"FirstTimeVendingMachine", "VendingMachineUnlock12",
                                 "weathervideounlock", "sounds_settings_key"};

TEST_F(AllocTest, SteadyFramesDoNotAllocate) {
  auto s = openClean();
  for (const char* k : kKeys) s->SetInt(k, 1);
  ASSERT_TRUE(s->commit());
  s->SetInt(kKeys[0], 2);  // one changed frame, so the change list has room from now on
  ASSERT_TRUE(s->commit());

  const long before = g_allocations;
  int sum = 0;
  for (const char* k : kKeys) sum += s->GetInt(k) + (s->HasKey(k) ? 1 : 0);
  s->SetInt(kKeys[1], 1);  // unchanged value
  EXPECT_TRUE(s->commit());
  EXPECT_EQ(g_allocations - before, 0) << "reads and an idle commit must not allocate";

  const long beforeChange = g_allocations;
  s->SetInt(kKeys[0], 3);
  s->SetInt(kKeys[2], 4);
  EXPECT_TRUE(s->commit());
  EXPECT_EQ(g_allocations - beforeChange, 0) << "changing existing ints must not allocate either";
  EXPECT_EQ(sum, 2 + 1 + 1 + 1 + 4);
}

}  // namespace
}  // namespace engine::testing
