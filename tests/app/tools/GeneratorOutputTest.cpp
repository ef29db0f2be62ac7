// A generator is always told where its packs go: without --out it refuses (status 2, one line
// naming the option) before drawing a level, so it never writes into the source tree unasked.
#include <gtest/gtest.h>

#include <sstream>

#include "app/tools/escape/EscapeLevelGenerator.h"
#include "app/tools/fill/FillLevelGenerator.h"
#include "app/tools/folding/FoldingLevelGenerator.h"
#include "app/tools/hexfill/HexFillLevelGenerator.h"
#include "app/tools/hitline/HitLineLevelGenerator.h"
#include "app/tools/jigsaw/JigsawLevelGenerator.h"

namespace {

using Run = int (*)(int, const char* const*, std::ostream&, std::ostream&);

struct Generator {
    const char* name;
    Run run;
};

class GeneratorOutput : public ::testing::TestWithParam<Generator> {};

TEST_P(GeneratorOutput, RefusesToRunWithoutAnOutputFolder) {
    const char* argv[] = {GetParam().name, "--seed", "3"};
    std::ostringstream out, err;
    EXPECT_EQ(GetParam().run(3, argv, out, err), 2);
    EXPECT_NE(err.str().find("--out"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, GeneratorOutput,
    ::testing::Values(Generator{"fill_generate", filltools::RunFillLevelGenerator},
                      Generator{"hitline_generate", hitlinetools::RunLevelGenerator},
                      Generator{"folding_generate", foldingtools::RunFoldingLevelGenerator},
                      Generator{"escape_generate", escapetools::RunLevelGenerator},
                      Generator{"hexfill_generate", hexfilltools::RunLevelGenerator},
                      Generator{"jigsaw_generate", jigsawtools::RunLevelGenerator}),
    [](const auto& info) {
        return std::string(info.param.name).substr(0, std::string(info.param.name).find('_'));
    });

}  // namespace
