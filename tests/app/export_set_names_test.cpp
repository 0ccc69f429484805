// The names of an export set's files, formed from its base path.
#include "app/export_set_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plenthor::app {
namespace {

TEST(ExportSetNames, EveryFileIsTheBasePathWithItsOwnExtension) {
  // A dot or a drive in the base path is kept whole: only the extension is appended.
  for (const std::string base : {"level", "art/level", "C:art\\lvl.v2", ""}) {
    const ExportSetNames names(base);
    const std::vector<std::pair<const std::string*, const char*>> expected = {
        {&names.tile_file, ".til"},      {&names.map_file, ".map"},           {&names.palette_file, ".pal"},
        {&names.tile_listing, ".ctil"},  {&names.group_listing, ".cmtl"},     {&names.index_listing, ".cmp"},
        {&names.c_header, ".h"},         {&names.asm_header, ".inc"},         {&names.palette_listing, ".cpal"},
        {&names.preview_picture, ".preview.png"}, {&names.rom, ".sms"},          {&names.game_gear_rom, ".gg"},
        {&names.source_picture, ".png"}, {&names.source_tmx, ".tmx"},     {&names.source_tmj, ".tmj"},
    };
    for (const auto& [name, extension] : expected) EXPECT_EQ(*name, base + extension) << base;
  }
}

// Every file the set is made from or holds is guarded; what preview and rom write is not among them.
TEST(ExportSetNames, TheSetFilesAreItsSourcesEditorFilesAndListings) {
  const ExportSetNames names("art/level");
  const std::vector<std::string> expected = {"art/level.png", "art/level.tmx", "art/level.tmj",
                                             "art/level.til", "art/level.map", "art/level.pal",
                                             "art/level.ctil", "art/level.cmtl", "art/level.cmp",
                                             "art/level.h",    "art/level.inc",  "art/level.cpal"};
  EXPECT_EQ(names.SetFiles(), expected);
}

TEST(ExportSetNames, TheEditorsExtensionsAreThoseOfItsThreeFiles) {
  const ExportSetNames names("b");
  const std::vector<std::string> files = {names.tile_file, names.map_file, names.palette_file};
  ASSERT_EQ(kExportExtensions.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i], "b." + std::string(kExportExtensions[i]));
}

}  // namespace
}  // namespace plenthor::app
