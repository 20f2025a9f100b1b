#include "worlds/folder_writers.h"

#include <gtest/gtest.h>

#include "documents/formats.h"

namespace worlds {
namespace {

// Every format that writes a folder has its writer, and no other has one,
// so that the run never finds a folder format without a way to write it.
TEST(FolderWriters, PairEveryFolderFormatAndNoOther) {
  for (const documents::FormatEntry& format : documents::formats()) {
    SCOPED_TRACE(format.name);
    EXPECT_EQ(folder_writer(format.name) != nullptr, format.output != documents::Output::document);
  }
}

TEST(FolderWriters, NoneForANameRegisteredNowhere) {
  EXPECT_EQ(folder_writer("nonesuch"), nullptr);
  EXPECT_EQ(folder_writer(""), nullptr);
}

}  // namespace
}  // namespace worlds
