// The test programs' main. With KALDORAN_TOTAL_SHARDS and KALDORAN_SHARD_INDEX set, the program
// runs one shard of its test suites: every n-th suite, whole. gtest's own sharding deals the
// tests out one by one, so that the tests of a suite, which share what the suite sets up once (a
// generated tree, loaded fonts), would each set it up again in another process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* total = std::getenv("KALDORAN_TOTAL_SHARDS");
    const char* index = std::getenv("KALDORAN_SHARD_INDEX");
    // A death test's child process runs the one test it was started for.
    if (total && index && GTEST_FLAG_GET(internal_run_death_test).empty()) {
        const int shards = std::atoi(total);
        const int shard = std::atoi(index);
        if (shards < 1 || shard < 0 || shard >= shards) {
            std::fprintf(stderr, "shard %s of %s does not exist\n", index, total);
            return 1;
        }
        // The program's own filter may leave tests out; the shard's suites take the place of
        // its tests to run.
        const std::string filter = GTEST_FLAG_GET(filter);
        const size_t minus = filter.find('-');
        const std::string wanted = filter.substr(0, minus);
        if (!wanted.empty() && wanted != "*") {
            std::fprintf(stderr, "a shard runs whole suites: its filter may only leave tests out\n");
            return 1;
        }
        std::string suites;
        const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
        for (int i = shard; i < unit.total_test_suite_count(); i += shards)
            suites += (suites.empty() ? "" : ":") + std::string(unit.GetTestSuite(i)->name()) + ".*";
        if (suites.empty())
            GTEST_FLAG_SET(filter, "-*");
        else
            GTEST_FLAG_SET(filter, suites + (minus == std::string::npos ? "" : filter.substr(minus)));
        std::printf("Shard %d of %d: %s\n", shard + 1, shards, suites.c_str());
    }
    return RUN_ALL_TESTS();
}
