/*
 * Turns name and data pairs into deflated archive entries, each opened, written and closed before
 * the next.
 */
#pragma once
// Writes a small ZIP archive for tests of the archive search list.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Returns void because ASSERT macros need it; a failure ends only this function, not the calling
// test.
inline void MakeZip(const std::string& path,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const auto& [name, data] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(
            zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6),
            ZIP_OK);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory, without which readers cannot find the entries.
    zipClose(zf, nullptr);
}

} // namespace testsupport
