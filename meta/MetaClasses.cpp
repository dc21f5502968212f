/*
 * Connects class-name strings to makers, so that the control factory can create the meta-game's
 * dialogs, extras controls and buttons from a name alone. Each registration pairs a text key with
 * a pointer to one instantiation of a shared template, and no dialog is built until such a pointer
 * is called. The compiler can't compare a key with the type beside it, so a mistyped key still
 * builds and the control simply isn't found under the name expected.
 */
#include "meta/MetaClasses.h"

#include "gui/GuiFactory.h"
#include "meta/achievements/AchievementDialog.h"
#include "meta/achievements/AchievementsDialog.h"
#include "meta/achievements/AchievementsDialogMega.h"
#include "meta/extras/ExtraContentOpenedDialog.h"
#include "meta/extras/ExtraDialog.h"
#include "meta/extras/ExtraGameplayButton.h"
#include "meta/extras/ExtrasBrowser.h"
#include "meta/extras/ExtraMusicCtrl.h"
#include "meta/extras/ExtraMosaicCtrl.h"
#include "meta/extras/ExtraUnlockableMinigameCtrl.h"
#include "meta/extras/MoreGamesDialog.h"
#include "meta/pets/BuyPetsDialog.h"
#include "meta/pets/BuyPetsDialogEx.h"
#include "meta/pets/PetObtainDialog.h"
#include "meta/pets/PetsDialog.h"
#include "meta/shop/CollectionDialog.h"
#include "meta/shop/GameShopDialog.h"
#include "meta/shop/LaboratoryDialog.h"
#include "meta/shop/MechanismDialog.h"
#include "meta/shop/ResourceObtainDialog.h"
#include "meta/shop/UniversalAchievementDialog.h"

namespace {
// Naming this template for a class yields a plain function without arguments that returns a
// CBaseGui*, so makers of unrelated classes all share one pointer type. T must derive from
// CBaseGui and be constructible without arguments, or the registration does not compile.
template <class T>
CBaseGui* MakeMetaDialog() {
    // Every call allocates another object and no pointer to it is kept here, so releasing it falls
    // to the receiver.
    return new T();
}
}  // namespace

// A new class needs its header included above and one line here.
void RegisterMetaClasses() {
    RegisterGuiClass("CAchievementDialog", &MakeMetaDialog<CAchievementDialog>);
    RegisterGuiClass("CAchievementsDialog", &MakeMetaDialog<CAchievementsDialog>);
    RegisterGuiClass("CResourceObtainDialog", &MakeMetaDialog<CResourceObtainDialog>);
    RegisterGuiClass("CMechanismDialog", &MakeMetaDialog<CMechanismDialog>);
    RegisterGuiClass("CCollectionDialog", &MakeMetaDialog<CCollectionDialog>);
    RegisterGuiClass("CUniversalAchievementDialog", &MakeMetaDialog<CUniversalAchievementDialog>);
    RegisterGuiClass("CGameShopDialog", &MakeMetaDialog<CGameShopDialog>);
    RegisterGuiClass("CLaboratoryDialog", &MakeMetaDialog<CLaboratoryDialog>);
    RegisterGuiClass("CExtraContentOpenedDialog", &MakeMetaDialog<CExtraContentOpenedDialog>);
    RegisterGuiClass("CExtraDialog", &MakeMetaDialog<CExtraDialog>);
    RegisterGuiClass("CExtraCutscenesCtrl", &MakeMetaDialog<CExtraCutscenesCtrl>);
    RegisterGuiClass("CExtraConceptArtCtrl", &MakeMetaDialog<CExtraConceptArtCtrl>);
    RegisterGuiClass("CExtraWallpapersCtrl", &MakeMetaDialog<CExtraWallpapersCtrl>);
    RegisterGuiClass("CExtraMinigamesCtrl", &MakeMetaDialog<CExtraMinigamesCtrl>);
    RegisterGuiClass("CExtraHiddenObjectsCtrl", &MakeMetaDialog<CExtraHiddenObjectsCtrl>);
    RegisterGuiClass("CExtraGameplayButton", &MakeMetaDialog<CExtraGameplayButton>);
    RegisterGuiClass("CExtraMusicCtrl", &MakeMetaDialog<CExtraMusicCtrl>);
    RegisterGuiClass("CExtraMosaicCtrl", &MakeMetaDialog<CExtraMosaicCtrl>);
    RegisterGuiClass("CPetsDialog", &MakeMetaDialog<CPetsDialog>);
    RegisterGuiClass("CBuyPetsDialog", &MakeMetaDialog<CBuyPetsDialog>);
    RegisterGuiClass("CBuyPetsDialogEx", &MakeMetaDialog<CBuyPetsDialogEx>);
    RegisterGuiClass("CBuyPetsDialogExItemPanel", &MakeMetaDialog<CBuyPetsDialogExItemPanel>);
    RegisterGuiClass("CPetObtainDialog", &MakeMetaDialog<CPetObtainDialog>);
    RegisterGuiClass("CExtraUnlockableMinigameCtrl", &MakeMetaDialog<CExtraUnlockableMinigameCtrl>);
    RegisterGuiClass("CMoreGamesDialog", &MakeMetaDialog<CMoreGamesDialog>);
    // This key has no leading C because the class itself is named without one.
    RegisterGuiClass("MoreGamesDetailInfoDialog", &MakeMetaDialog<MoreGamesDetailInfoDialog>);
    RegisterGuiClass("CAchievementsDialogMega", &MakeMetaDialog<CAchievementsDialogMega>);
}
