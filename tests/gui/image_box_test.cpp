// The image box: the row of at most "max_image" pictures, its centring and gliding, fixed items,
// removal with and without a particle, the refresh on an object's state change, the hover popup
// and a clone released beside its source.
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "gui/ImageBox.h"
#include "gui/TextBox.h"
#include "tests/gui/GameItemsFixture.h"

namespace {

// Builds image boxes from a layout and world objects to put in them. The box sits at (10, 20) and
// is 50 high; item positions count from its corner, so screen points in the tests add 10 and 20.
struct ImageBoxTest : GameItemsFixture {
    CImageBox* Box(int width, const std::string& extra = "") {
        auto* box = dynamic_cast<CImageBox*>(LoadControls(RealCtrl(
            "CImageBox", "row", "<pos x=\"10\" y=\"20\"/><size x=\"" + std::to_string(width) + "\" y=\"50\"/>" + extra)));
        // An EXPECT, because ASSERT needs a function without a return value. A control of another
        // type arrives here as null.
        EXPECT_NE(box, nullptr);
        return box;
    }
    // An object of the main game whose current state shows the sprite in the inventory.
    CWorldObject* Picture(const std::string& objectName, const std::string& sprite) {
        GuiFakeObject& o = world.AddObject(world.mainGame, objectName, 2);
        o.desc.states[0].sprite_inventory = sprite;
        return FakeGuiWorldHost::Handle(&o);
    }
    // Names the shown items in row order. It reads shownItems, since items also holds those still
    // waiting for a place.
    static std::vector<std::string> Row(const CImageBox& box) {
        std::vector<std::string> names;
        for (const ImageBoxItem* item : box.shownItems) names.push_back(item->name);
        return names;
    }
};

TEST_F(ImageBoxTest, RowHoldsAtMostMaxImagesAndTakesTheNextAfterARemoval) {
    CImageBox* box = Box(200, "<max_image>3</max_image>");
    for (const char* n : {"o1", "o2", "o3", "o4", "o5"}) box->AddObject(Picture(n, "spt_w40"));
    box->AddObject(nullptr);
    EXPECT_TRUE(box->IsEmpty());  // nothing shows before the row is arranged
    box->ArrangeItems();
    EXPECT_EQ(Row(*box), (std::vector<std::string>{"o1", "o2", "o3"}));
    EXPECT_FALSE(box->IsObjectShown("o4"));
    EXPECT_TRUE(box->IsObjectShown("o1"));
    // False means that the box holds the object but has it waiting. A name it never took gives
    // true, so true does not prove that the object is in the box.
    EXPECT_TRUE(box->IsObjectShown("never_added"));
    // Counts the three in the row, not the five held.
    EXPECT_EQ(box->CountObjects(), 3);
    // With true the item goes at once, without an input pass. The waiting o4 moves up when the row
    // is arranged again.
    box->RemoveObject("o2", true);
    box->RemoveObject("never_added", true);  // ignored
    box->ArrangeItems();
    EXPECT_EQ(Row(*box), (std::vector<std::string>{"o1", "o3", "o4"}));
    EXPECT_TRUE(box->IsObjectShown("o4"));
    // Five objects were added and one removed, so the null object and the unknown name changed
    // nothing.
    EXPECT_EQ(box->items.size(), 4u);
}

TEST_F(ImageBoxTest, ArrangedItemsGlideToTheCentredRow) {
    struct Case {
        int boxWidth;
        std::vector<const char*> sprites;
        std::vector<float> targets;
    };
    // T is the sum of all widths but the last, and the row starts at (box width - T) / 2. Three
    // pictures of 60 in a box of 100 give T = 120 and a start at -10; each next target adds the
    // width before it: 50, then 110.
    const Case cases[] = {
        {200, {"spt_w40", "spt_w60"}, {80, 120}},                // T = 40: offset 80
        {100, {"spt_w60", "spt_w60", "spt_w60"}, {-10, 50, 110}},  // wider than the box: starts left of it
        {200, {"spt_w40"}, {100}},                                // the last width never counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxWidth);
        CImageBox* box = Box(c.boxWidth, "<max_image>5</max_image>");
        // The names p0, p1 and so on come back in each pass, so the objects of the pass before are
        // dropped first.
        world.store.clear();
        world.mainGame.objects.clear();
        for (size_t i = 0; i < c.sprites.size(); ++i) box->AddObject(Picture("p" + std::to_string(i), c.sprites[i]));
        // A new item waits at the right edge of the box.
        EXPECT_FLOAT_EQ(box->items[0]->position.x, c.boxWidth - box->items[0]->sprite->GetWidth());
        box->ArrangeItems();
        for (size_t i = 0; i < c.targets.size(); ++i) {
            EXPECT_FLOAT_EQ(box->items[i]->target.x, c.targets[i]);
            EXPECT_EQ(box->items[i]->motion, ImageBoxItem::Gliding);
        }
        // Ten seconds in steps of 0.1 give each item time to arrive. It must then rest exactly on
        // its target, not beyond it.
        for (int frame = 0; frame < 100; ++frame) box->UpdateInput(0.1f);
        for (size_t i = 0; i < c.targets.size(); ++i) {
            EXPECT_FLOAT_EQ(box->items[i]->position.x, c.targets[i]);
            EXPECT_EQ(box->items[i]->motion, ImageBoxItem::Resting);
        }
    }
}

TEST_F(ImageBoxTest, AnItemWithItsOwnPositionStaysThere) {
    CImageBox* box = Box(200, "<max_image>5</max_image>");
    GuiFakeObject& pinned = world.AddObject(world.mainGame, "pinned", 1);
    pinned.desc.states[0].sprite_inventory = "spt_w60";
    // A position in the object's state is what makes its item fixed.
    pinned.desc.states[0].sprite_inventory_pos = {5, 7};
    box->AddObject(FakeGuiWorldHost::Handle(&pinned));
    box->AddObject(Picture("a", "spt_w40"));
    // The widths 40 and 60 give T = 40, so a rests at 80 and b at 120. Counting the pinned
    // picture's 60 as well would make T = 100 and start the row at 50.
    box->AddObject(Picture("b", "spt_w60"));
    box->ArrangeItems();
    for (int frame = 0; frame < 100; ++frame) box->UpdateInput(0.1f);
    ImageBoxItem* item = box->FindItem("pinned");
    EXPECT_EQ(item->fixed, 1);
    EXPECT_EQ(item->position, (engVector{5, 7}));
    // The fixed item takes no part in the row's width.
    EXPECT_FLOAT_EQ(box->FindItem("a")->position.x, 80);
    EXPECT_FLOAT_EQ(box->FindItem("b")->position.x, 120);
    engVector screen;
    // The answer is in screen coordinates: the box's (10, 20) plus the item's (5, 7) gives (15,
    // 27).
    ASSERT_TRUE(box->GetItemPosition("pinned", &screen));
    EXPECT_EQ(screen, (engVector{15, 27}));
    EXPECT_FALSE(box->GetItemPosition("nobody", &screen));
}

TEST_F(ImageBoxTest, RemovalWaitsForTheParticleOnly) {
    media.knownEmitters = {"fx_gone"};
    CImageBox* box = Box(200, "<max_image>3</max_image>");
    CWorldObject* plain = Picture("plain", "spt_w40");
    CWorldObject* sparkling = Picture("sparkling", "spt_w40");
    FakeGuiWorldHost::Object(sparkling)->desc.particle_to_inventory = "fx_gone";
    box->AddObject(plain);
    box->AddObject(sparkling);
    box->ArrangeItems();
    // With false the item is first marked as Removing and stays findable until an input pass takes
    // it out.
    box->RemoveObject("plain", false);
    box->RemoveObject("sparkling", false);
    EXPECT_EQ(box->FindItem("plain")->motion, ImageBoxItem::Removing);
    box->UpdateInput(0.1f);
    EXPECT_EQ(box->FindItem("plain"), nullptr);  // no particle: gone at the next input pass
    ASSERT_NE(box->FindItem("sparkling"), nullptr);
    // Of the two objects just "sparkling" names a particle, so emitter 0 is its own.
    EXPECT_TRUE(media.emitters[0].working);
    box->Render();
    EXPECT_TRUE(media.emitters[0].carried) << "drawn at the item, its particles moved along";
    // Another pass with the emitter still working must keep the item: the end of the particle
    // decides, not a number of passes.
    box->UpdateInput(0.1f);
    ASSERT_NE(box->FindItem("sparkling"), nullptr);
    media.emitters[0].working = false;  // the particle has lived out
    box->UpdateInput(0.1f);
    EXPECT_EQ(box->FindItem("sparkling"), nullptr);
    // Dropping the item has to release its emitter too.
    EXPECT_EQ(media.AliveEmitters(), 0);
    EXPECT_TRUE(box->IsEmpty());
}

TEST_F(ImageBoxTest, AStateChangeOfTheObjectRefreshesItsPicture) {
    CImageBox* box = Box(200);
    CWorldObject* handle = Picture("lamp", "spt_w40");
    GuiFakeObject* lamp = FakeGuiWorldHost::Object(handle);
    lamp->desc.states[1].sprite_inventory = "spt_w60";
    box->AddObject(handle);
    // Changing the state alone tells the box nothing; it takes the new picture on event 34.
    lamp->state = 1;
    // The object's name travels as a pushed parameter, so it goes in before the event is sent. An
    // event for another name leaves the old picture, although the lamp's state has already
    // changed.
    GetEventManager().PushMessageParam("other");
    GetEventManager().SendMessage(1, 34, 0);
    EXPECT_EQ(box->FindItem("lamp")->sprite, SpriteNamed("spt_w40"));
    GetEventManager().PushMessageParam("lamp");
    GetEventManager().SendMessage(1, 34, 0);
    EXPECT_EQ(box->FindItem("lamp")->sprite, SpriteNamed("spt_w60"));
    EXPECT_EQ(box->FindItem("lamp")->stateIndex, 1);
}

TEST_F(ImageBoxTest, HoveringAPictureSetsItsPopup) {
    CImageBox* box = Box(200);
    CWorldObject* handle = Picture("key", "spt_w40");
    // The leading blanks and everything from the second "|" on are dropped, which leaves
    // "popup_key|TXT_KEY".
    FakeGuiWorldHost::Object(handle)->desc.sprite_inventory_popup_text = "  popup_key|TXT_KEY|extra";
    box->AddObject(handle);
    box->ArrangeItems();
    for (int frame = 0; frame < 100; ++frame) box->UpdateInput(0.1f);  // alone in the row: at x 100
    Mouse(10 + 100 + 5, 20 + 5);
    box->UpdateInput(0.1f);
    EXPECT_EQ(world.popupTexts, (std::vector<std::string>{"popup_key|TXT_KEY"}));
    EXPECT_TRUE(box->itemHovered);
    Mouse(10 + 100 - 5, 20 + 5);  // left of the picture
    box->UpdateInput(0.1f);
    // Moving off the picture clears the hover flag but sends no further popup text.
    EXPECT_EQ(world.popupTexts.size(), 1u);
    EXPECT_FALSE(box->itemHovered);
}

TEST_F(ImageBoxTest, TheBoxIsHitInsideItsRectangleWithoutSprites) {
    CImageBox* box = Box(200, "<tooltip>tip_box</tooltip>");
    struct Case {
        engVector mouse;
        bool inside;
    };
    // The edges count as inside: x runs from 10 to 10 + 200 = 210 and y from 20 to 70, so 211 and
    // 9 are the first whole numbers outside.
    for (const Case& c : {Case{{10, 20}, true}, Case{{210, 70}, true}, Case{{211, 30}, false}, Case{{9, 30}, false}}) {
        EXPECT_EQ(box->ContainsPoint(c.mouse), c.inside) << c.mouse.x << "," << c.mouse.y;
    }
    Mouse(50, 30);
    box->Update(0.1f);
    EXPECT_TRUE(box->hovered);
    EXPECT_EQ(world.popups, (std::vector<std::string>{"tip_box"}));
}

// The layout's "mask_sprite" is the control's own mask (bound to its pictures' states), not a
// parameter: a box with a picture tests the mask's pixels (40 x 20 here), a box without pictures
// keeps its rectangle, since nothing gives the box a mask of its own.
TEST_F(ImageBoxTest, TheLayoutsMaskReachesOnlyABoxWithAPictureOfItsOwn) {
    // The point (110, 50) lies 100 right and 30 below the box's corner: inside the 200 x 50
    // rectangle, outside the 40 x 20 mask. The point (15, 25) lies 5 and 5 in, within both.
    struct Case {
        const char* layout;
        engVector point;
        bool inside;
    } cases[] = {
        {"<mask_sprite>spt_w40</mask_sprite>", {110, 50}, true},
        {"<sprites><spt>spt_box</spt></sprites><mask_sprite>spt_w40</mask_sprite>", {110, 50}, false},
        {"<sprites><spt>spt_box</spt></sprites><mask_sprite>spt_w40</mask_sprite>", {15, 25}, true},
    };
    for (const Case& c : cases) {
        CImageBox* box = Box(200, c.layout);
        ASSERT_NE(box, nullptr) << c.layout;
        EXPECT_EQ(box->ContainsPoint(c.point), c.inside) << c.layout << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(ImageBoxTest, ACloneStartsEmptyAndBothReleaseCleanly) {
    media.knownEmitters = {"fx_gone"};
    media.knownMovies = {"mov_inv"};
    CImageBox* box = Box(200, "<max_image>2</max_image><text_ctrl_width>80</text_ctrl_width>");
    CWorldObject* handle = Picture("coin", "spt_w40");
    GuiFakeObject* coin = FakeGuiWorldHost::Object(handle);
    // The coin gets a particle, a movie and a caption, so that clearing the box has one of each to
    // release.
    coin->desc.particle_to_inventory = "fx_gone";
    coin->desc.states[0].movie_inventory = "mov_inv";
    coin->desc.states[0].movie_inventory_width = 30;
    coin->desc.states[0].sprite_inventory_text = "TXT_COIN";
    box->AddObject(handle);
    box->ArrangeItems();
    ASSERT_NE(box->items[0]->caption, nullptr);
    // The caption's width comes from text_ctrl_width, not from the picture's 40.
    EXPECT_EQ(box->items[0]->caption->layoutBounds.right, 80);
    auto* clone = dynamic_cast<CImageBox*>(box->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->items.empty());
    EXPECT_TRUE(clone->IsEmpty());
    EXPECT_EQ(clone->maxImages, 2);
    // The source is cleared while the clone still exists. No player or emitter may be left then,
    // which shows that the clone holds none.
    box->Clear();
    EXPECT_TRUE(media.alivePlayers.empty());
    EXPECT_EQ(media.AliveEmitters(), 0);
    // The test holds the clone itself, so it releases and then deletes it here, after its source
    // was cleared.
    clone->Release();
    CBaseGui::DeleteControl(clone);
}

}  // namespace
