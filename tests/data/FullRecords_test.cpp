// Every member of every record, set to a value other than its default, is read and written back
// byte for byte: a member missing from a binding, misspelt or of the wrong type changes the
// written text. The fixtures hold one element per record type, named after the type.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/CommonRecords.h"
#include "data/GameParams.h"
#include "data/GlobalMapRecords.h"
#include "data/HintRecords.h"
#include "data/InterfaceRecords.h"
#include "data/LocationRecords.h"
#include "data/MiniGameRecords.h"
#include "data/MovieRecords.h"
#include "data/ParamRecords.h"
#include "data/StateRecords.h"
#include "data/WorldObjectRecords.h"
#include "tests/data/RecordTestUtil.h"

namespace {

using record_test::RoundTrips;
using Check = testing::AssertionResult (*)(pugi::xml_node);

// Finds the check for a record type by the name of its XML element. Each row points to one
// instantiation of RoundTrips, and since they all share one signature the test can call them
// without knowing the type. The key has to match the element name in the fixture exactly,
// including case. A new record type needs a row here and an element in a fixture: the test walks
// the fixtures, not this table.
const std::map<std::string, Check>& Checks() {
    // Built on the first call and kept for the rest of the run, so it does not depend on the order
    // in which static objects of different source files are initialised. A map keeps one entry per
    // key, so a name entered twice would lose one of its rows without any message.
    static const std::map<std::string, Check> checks = {
    {"TSoundDesc", &RoundTrips<TSoundDesc>},
    {"TMagicParticleDescStruct", &RoundTrips<TMagicParticleDescStruct>},
    {"Msg", &RoundTrips<Msg>},
    {"TAction", &RoundTrips<TAction>},
    {"CParams", &RoundTrips<CParams>},
    {"TUniVec", &RoundTrips<TUniVec>},
    {"TCredits", &RoundTrips<TCredits>},
    {"TPromt", &RoundTrips<TPromt>},
    {"TRECT", &RoundTrips<TRECT>},
    {"TSerializeIntArray", &RoundTrips<TSerializeIntArray>},
    {"TSerializeEngVectorArray", &RoundTrips<TSerializeEngVectorArray>},
    {"TSerializeFloatArray", &RoundTrips<TSerializeFloatArray>},
    {"TSVecStringSerialize", &RoundTrips<TSVecStringSerialize>},
    {"TMatch3Serialize", &RoundTrips<TMatch3Serialize>},
    {"TSerializePaletteFlower", &RoundTrips<TSerializePaletteFlower>},
    {"TMiniGameWordsSerialize", &RoundTrips<TMiniGameWordsSerialize>},
    {"TMiniGameFieldSerialize", &RoundTrips<TMiniGameFieldSerialize>},
    {"TIndiciesWords", &RoundTrips<TIndiciesWords>},
    {"TCirclesDesc", &RoundTrips<TCirclesDesc>},
    {"TVectorAndStrings", &RoundTrips<TVectorAndStrings>},
    {"TIntAndVector", &RoundTrips<TIntAndVector>},
    {"TIntAndEngVector", &RoundTrips<TIntAndEngVector>},
    {"TSpriteFlower", &RoundTrips<TSpriteFlower>},
    {"TMemoryCellSave", &RoundTrips<TMemoryCellSave>},
    {"TParam", &RoundTrips<TParam>},
    {"GameDefBehavior", &RoundTrips<GameDefBehavior>},
    {"Condition", &RoundTrips<Condition>},
    {"SpawnObject", &RoundTrips<SpawnObject>},
    {"FinalObject", &RoundTrips<FinalObject>},
    {"GuiObjectTween", &RoundTrips<GuiObjectTween>},
    {"TweenTransform", &RoundTrips<TweenTransform>},
    {"TMovieDescStr", &RoundTrips<TMovieDescStr>},
    {"TMovieDesc", &RoundTrips<TMovieDesc>},
    {"TTarvexMovie", &RoundTrips<TTarvexMovie>},
    {"TTarvexMovieVolumeReduce", &RoundTrips<TTarvexMovieVolumeReduce>},
    {"TLayerMovie", &RoundTrips<TLayerMovie>},
    {"TLayerMovieDialog", &RoundTrips<TLayerMovieDialog>},
    {"TLayerMovieDialogAnswer", &RoundTrips<TLayerMovieDialogAnswer>},
    {"TAffineBehavior", &RoundTrips<TAffineBehavior>},
    {"CMovieParam", &RoundTrips<CMovieParam>},
    {"CAnimation", &RoundTrips<CAnimation>},
    {"TSceneMagicParticles", &RoundTrips<TSceneMagicParticles>},
    {"TGameParams", &RoundTrips<TGameParams>},
    {"TDefSettings", &RoundTrips<TDefSettings>},
    {"TEdgeFieldMask", &RoundTrips<TEdgeFieldMask>},
    {"CFrameHintExitPoint", &RoundTrips<CFrameHintExitPoint>},
    {"CBuyResource", &RoundTrips<CBuyResource>},
    {"THidingObjectDesc", &RoundTrips<THidingObjectDesc>},
    {"TStateHidingObjDesc", &RoundTrips<TStateHidingObjDesc>},
    {"TActivateObj", &RoundTrips<TActivateObj>},
    {"TObjectParticles", &RoundTrips<TObjectParticles>},
    {"TWorldAnimBind", &RoundTrips<TWorldAnimBind>},
    {"TCrossAnim", &RoundTrips<TCrossAnim>},
    {"ObjectsGroup", &RoundTrips<ObjectsGroup>},
    {"SpecificDialog", &RoundTrips<SpecificDialog>},
    {"StaticText", &RoundTrips<StaticText>},
    {"TIterateGuiItemCast", &RoundTrips<TIterateGuiItemCast>},
    {"TLocation", &RoundTrips<TLocation>},
    {"TSubLocation", &RoundTrips<TSubLocation>},
    {"TGame", &RoundTrips<TGame>},
    {"LevelPhase", &RoundTrips<LevelPhase>},
    {"TPlayerBlockDesc", &RoundTrips<TPlayerBlockDesc>},
    {"TSubGameBlock", &RoundTrips<TSubGameBlock>},
    {"TSubGameDesc", &RoundTrips<TSubGameDesc>},
    {"TInventoryFinish", &RoundTrips<TInventoryFinish>},
    {"TSoundArray", &RoundTrips<TSoundArray>},
    {"SpecialScaleEffect", &RoundTrips<SpecialScaleEffect>},
    {"TBlockFindOpen", &RoundTrips<TBlockFindOpen>},
    {"CommonSceneLife", &RoundTrips<CommonSceneLife>},
    {"THOScene", &RoundTrips<THOScene>},
    {"TWorldField", &RoundTrips<TWorldField>},
    {"THOObject", &RoundTrips<THOObject>},
    {"TSceneAnimations", &RoundTrips<TSceneAnimations>},
    {"TWordsDesc", &RoundTrips<TWordsDesc>},
    {"TPuzzleDesc", &RoundTrips<TPuzzleDesc>},
    {"TMiniGameField", &RoundTrips<TMiniGameField>},
    {"TSpriteStates", &RoundTrips<TSpriteStates>},
    {"TMemoryDesc", &RoundTrips<TMemoryDesc>},
    {"TSpecialCounter", &RoundTrips<TSpecialCounter>},
    {"TCellCounterGui", &RoundTrips<TCellCounterGui>},
    {"TBonusDesc", &RoundTrips<TBonusDesc>},
    {"TSpecialObjectUp", &RoundTrips<TSpecialObjectUp>},
    {"TBonusesSpecArray", &RoundTrips<TBonusesSpecArray>},
    {"TReadWordsDesc", &RoundTrips<TReadWordsDesc>},
    {"TLettersDesc", &RoundTrips<TLettersDesc>},
    {"TPaletteDesc", &RoundTrips<TPaletteDesc>},
    {"TPaletteElementXML", &RoundTrips<TPaletteElementXML>},
    {"THintBehavior", &RoundTrips<THintBehavior>},
    {"TBlockHint", &RoundTrips<TBlockHint>},
    {"TCommonBlockHint", &RoundTrips<TCommonBlockHint>},
    {"TStepHint", &RoundTrips<TStepHint>},
    {"THintDesc", &RoundTrips<THintDesc>},
    {"TTutorialDesc", &RoundTrips<TTutorialDesc>},
    {"TTutorial", &RoundTrips<TTutorial>},
    {"TPersDialogs", &RoundTrips<TPersDialogs>},
    {"TPersDialog", &RoundTrips<TPersDialog>},
    {"TConversation", &RoundTrips<TConversation>},
    {"TImage", &RoundTrips<TImage>},
    {"TDialogHintObj", &RoundTrips<TDialogHintObj>},
    {"TDialogHintObjDesc", &RoundTrips<TDialogHintObjDesc>},
    {"THistoryCommics", &RoundTrips<THistoryCommics>},
    {"TGlobalRoomDesc", &RoundTrips<TGlobalRoomDesc>},
    {"TGlobalMapDesc", &RoundTrips<TGlobalMapDesc>},
    {"TGlobalMapSub", &RoundTrips<TGlobalMapSub>},
    {"TStateGlobalSub", &RoundTrips<TStateGlobalSub>},
    {"TTransitionGlobalMap", &RoundTrips<TTransitionGlobalMap>},
    {"TGlobalMapAdvanced", &RoundTrips<TGlobalMapAdvanced>},
    {"TElementGlobalMap", &RoundTrips<TElementGlobalMap>},
    {"TGlobalObject", &RoundTrips<TGlobalObject>},
    {"TGlobalObjectStr", &RoundTrips<TGlobalObjectStr>},
    {"CPopupDialog", &RoundTrips<CPopupDialog>},
    {"CAdditionalSprite", &RoundTrips<CAdditionalSprite>},
    {"TweensPool", &RoundTrips<TweensPool>},
    {"CVisibleGameGui", &RoundTrips<CVisibleGameGui>},
    {"CPropertyGuiControl", &RoundTrips<CPropertyGuiControl>},
    {"SceneGraphNode", &RoundTrips<SceneGraphNode>},
    {"TTextBoxParams", &RoundTrips<TTextBoxParams>},
    {"TVideoParams", &RoundTrips<TVideoParams>},
    {"TBackgroundCtrlParams", &RoundTrips<TBackgroundCtrlParams>},
    {"TLaboratoryDesc", &RoundTrips<TLaboratoryDesc>},
    {"TLabDesc", &RoundTrips<TLabDesc>},
    {"TParticleConst", &RoundTrips<TParticleConst>},
    };
    // Returned by reference, so that repeated calls give the same map. The test relies on this
    // when it compares an iterator from one call with end() from another; iterators of two
    // separate copies could not be compared.
    return checks;
}

// The parameter is the first part of a fixture file's name. The class adds nothing of its own and
// exists because TEST_P needs a fixture type that carries the parameter.
class FullRecords : public testing::TestWithParam<const char*> {};

// Runs once for each fixture file: loads it, then looks up every element under the root by name
// and passes it to the check for that type. A single run therefore covers a whole group of
// records.
TEST_P(FullRecords, EveryMemberReadsAndWritesBack) {
    // The parameter "CommonRecords", for example, leads to CommonRecords_full.xml.
    const std::string path = record_test::FixturePath(std::string(GetParam()) + "_full.xml");
    // Owns the parsed tree. The nodes used below are only handles into it, so it has to outlive
    // the loop.
    pugi::xml_document doc;
    // Stops here if the file is absent or malformed, and prints the path, since the loop below
    // would have nothing to walk.
    ASSERT_TRUE(doc.load_file(path.c_str())) << path;
    // Guards against a run that passes because it did nothing.
    int checked = 0;
    // If the root has another name, child() gives a null node whose children are an empty range,
    // so the loop is skipped without an error and only the count at the end reveals it. Text
    // placed directly under the root would be visited too, with an empty name, and end the test at
    // the lookup.
    for (pugi::xml_node element : doc.child("fixtures").children()) {
        auto check = Checks().find(element.name());
        // Must be an ASSERT: the next statement dereferences the iterator, which is not allowed
        // for end(). The elements after an unknown one are not checked in that run.
        ASSERT_NE(check, Checks().end()) << "no record type " << element.name();
        // An EXPECT, so that one failing record does not hide the results of those after it. The
        // check returns an AssertionResult, which can carry its own explanation into the failure
        // output.
        EXPECT_TRUE(check->second(element));
        ++checked;
    }
    EXPECT_GT(checked, 0) << path;
}

// Makes a separate test of each file, so a failure points to one group of records. The last
// argument names each test after its file instead of a running index, as in
// Records/FullRecords.EveryMemberReadsAndWritesBack/HintRecords. GoogleTest accepts only letters,
// digits and underscores in such names and requires them to be unique, which limits how a fixture
// file can be called. A new fixture file is not picked up until it is listed here.
INSTANTIATE_TEST_SUITE_P(Records, FullRecords,
                         testing::Values("CommonRecords", "StateRecords", "ParamRecords",
                                         "MovieRecords", "GameParams", "WorldObjectRecords",
                                         "LocationRecords", "MiniGameRecords", "HintRecords",
                                         "GlobalMapRecords", "InterfaceRecords"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
