/*
 * Checks that SettingsText turns the settings into a JSON object keyed by short names and reads
 * them back. Write lays out the factory values in a fixed member order, and a written text read
 * after a reset gives every value back and writes out the same again. Read clamps or replaces
 * values it refuses, lets a KEQU list replace the whole key map, and returns false without
 * changing anything for text that is not an object. SettingsFile sets scrScale back to 0.3, the
 * factory WScale, after each test.
 */
#include "engine/global_variables.h"
#include "engine/settings_text.h"
#include "engine/settings_vars.h"
#include "support/engine_fixture.h"

namespace {

class SettingsFile : public EngineTest {
protected:
  void TearDown() override {
    Global_Variables::scrScale = 0.3;
    EngineTest::TearDown();
  }
};

// The factory KEQU list holds 39 pairs, the size the later tests expect when the map is left
// unchanged.
TEST_F(SettingsFile, FactoryValuesWriteTheMembersInOrder) {
  EXPECT_EQ(SettingsText::Write(),
            R"({"ALGM":false,"BCLK":true,"N.XX":false,"CLXM":false,"BEFX":true,"FAST":false,"HIGH":true,)"
            R"("ONKEY":false,"PRGIN":false,"SPEAK":false,"TRACE":false,"DSEP":".","DATE":"M.DY","FIXM":"FIX",)"
            R"("VCLK":100,"BRGH":9,"VEFX":50,"DECS":2,"NDIG":10,"WScale":0.3,"WTape":false,"WStkFin":false,)"
            R"("KEQU":"8=29//9=28//13=30//37=22//42=17//43=31//45=24//46=37//47=10//48=0//49=1//50=2//51=3//)"
            R"(52=4//53=5//54=6//55=7//56=8//57=9//68=27//82=25//83=26//99=16//100=21//101=23//102=33//103=34//)"
            R"(105=12//109=14//110=11//112=13//113=32//114=36//115=35//116=20//118=15//120=19//121=18//122=38"})");
}

// A comma as decimal separator comes back with "." as the thousands separator, and writing the
// read values reproduces the text exactly.
TEST_F(SettingsFile, QuitAndStartGiveEveryValueBack) {
  Settings_Vars::bALG = true;
  Settings_Vars::bTrace = true;
  Settings_Vars::decSep = ",";
  Settings_Vars::fDate = "Y.MD";
  Settings_Vars::fixMode = "ENG";
  Settings_Vars::iDspBrth = 0;
  Settings_Vars::nDigits = 14;
  Global_Variables::scrScale = 0.55;
  Global_Variables::bWinMem = true;
  Settings_Vars::keyEquiv = {{65, 3}, {66, 4}};
  const std::string text = SettingsText::Write();
  ResetEngine();
  ASSERT_TRUE(SettingsText::Read(text));
  EXPECT_TRUE(Settings_Vars::bALG);
  EXPECT_TRUE(Settings_Vars::bTrace);
  EXPECT_EQ(Settings_Vars::thSep, ".");
  EXPECT_EQ(Settings_Vars::fDate, "Y.MD");
  EXPECT_EQ(Settings_Vars::fixMode, "ENG");
  EXPECT_EQ(Settings_Vars::iDspBrth, 0);
  EXPECT_EQ(Settings_Vars::nDigits, 14);
  EXPECT_EQ(Global_Variables::scrScale, 0.55);
  EXPECT_TRUE(Global_Variables::bWinMem);
  EXPECT_EQ(Settings_Vars::keyEquiv, (std::map<std::int64_t, std::int64_t>{{65, 3}, {66, 4}}));
  EXPECT_EQ(SettingsText::Write(), text);
}

TEST_F(SettingsFile, ValuesAreValidatedAndClamped) {
  ASSERT_TRUE(SettingsText::Read(
      R"({"DSEP":";","DATE":"DMY","FIXM":"fix","VCLK":150,"VEFX":-5,"BRGH":0,"DECS":12,"NDIG":8,"WScale":3.0,"X":1})"));
  EXPECT_EQ(Settings_Vars::decSep, ".");
  EXPECT_EQ(Settings_Vars::thSep, ",");
  EXPECT_EQ(Settings_Vars::fDate, "M.DY");
  EXPECT_EQ(Settings_Vars::fixMode, "FIX");
  EXPECT_EQ(Settings_Vars::iClickVol, 100);
  EXPECT_EQ(Settings_Vars::iEffVol, 0);
  EXPECT_EQ(Settings_Vars::iDspBrth, 0);
  EXPECT_EQ(Settings_Vars::nDecs, 9);
  EXPECT_EQ(Settings_Vars::nDigits, 10);
  EXPECT_EQ(Global_Variables::scrScale, 3.0);
  EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u) << "no KEQU keeps the default map";
}

// A later duplicate wins, and pairs mapping to 39 or -1 are dropped. An empty list empties the
// map, "65=3=9" keeps 3, and the key "x" reads as 0.
TEST_F(SettingsFile, KeyEquivalenceListReplacesTheMap) {
  struct Case {
    const char* list;
    std::map<std::int64_t, std::int64_t> map;
  };
  const Case cases[] = {
      {"65=3//66=4", {{65, 3}, {66, 4}}}, {"65=3//65=7", {{65, 7}}}, {"65=39//66=-1//67=5", {{67, 5}}}, {"", {}},
      {"65=3=9//x=2", {{65, 3}, {0, 2}}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SettingsText::Read(std::string(R"({"KEQU":")") + c.list + "\"}"));
    EXPECT_EQ(Settings_Vars::keyEquiv, c.map) << c.list;
  }
}

// Empty text, broken JSON, an array and a bare string are each refused, leaving bALG and the 39
// key pairs as they were.
TEST_F(SettingsFile, TextThatIsNotAnObjectChangesNothing) {
  for (const char* text : {"", "{\"ALGM\":tru", "[1,2]", "\"text\""}) {
    EXPECT_FALSE(SettingsText::Read(text)) << text;
    EXPECT_FALSE(Settings_Vars::bALG);
    EXPECT_EQ(Settings_Vars::keyEquiv.size(), 39u);
  }
}

} // namespace
