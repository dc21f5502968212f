/*
 * Reads a guide XML document into a flat list of pages and shows one page at a time through the
 * dialog's named controls. LoadParams loads the file by way of LoadGuide and ReadStrategyGuide and
 * then attaches the click listeners. Paging by button, key or contents line changes pageIndex and
 * ends in ShowPage, which stores the index in the active save location and refills the controls;
 * Show reads that index back. Update polls the keys and the contents links each frame. Many
 * control names come from layout parameters, and an unset one simply leaves that control out.
 */
#include "dialogs/StrategyGuide.h"

#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/TutorialEvents.h"
#include "dialogs/DialogDataFiles.h"
#include "dialogs/DialogHelpers.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/system/InputEvent.h"
#include "engine/text/Localization.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/RichText.h"
#include "gui/TextBox.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"

namespace {
constexpr int kGuideRenderPriority = 50;
constexpr int kGuideClickNote = 1;
constexpr int kGuideHandCursor = 8;
// Values of guiType. IsImageButton accepts only the first, LineUnderPointer measures the other two
// in different ways, and link colouring needs a text box.
constexpr int kGuideTypeButton = 1;
constexpr int kGuideTypeRichText = 8;
constexpr int kGuideTypeTextBox = 15;
constexpr uint32_t kGuideLinkWhite = 0xFFFFFFFF;
constexpr uint32_t kGuideLinkRed = 0xFFFF0000;
// ShowPage appends this character after each line it joins for the description control.
constexpr wchar_t kGuideLineBreak = 0x2665;

// The node's own text is the localisation key. child_value gives the first text child, or an empty
// string when there is none.
std::wstring GuideText(const pugi::xml_node& node) { return GetLocalization().GetText(node.child_value()); }

// The first child of that name and every element after it, whatever its name.
template <class Visit>
void GuideEachFrom(const pugi::xml_node& parent, const char* first, Visit visit) {
    // A pugixml null node tests false, so a null parent or a missing child ends the loop at once.
    // With first "li" and the children p, li, comment, em, the visit gets li and em: p comes too
    // early and the comment is no element.
    for (pugi::xml_node node = parent.child(first); node; node = node.next_sibling())
        if (node.type() == pugi::node_element) visit(node);
}

// The links flag is true for the contents list and false for chapter pages; UpdateContentsLinks
// reacts only to lines that carry it.
void GuideReadLines(const pugi::xml_node& list, bool links, StrategyGuidePage& page) {
    GuideEachFrom(list, "li", [&](const pugi::xml_node& li) { page.lines.push_back({GuideText(li), links}); });
}

// A guide whose three parts stand inside one root element is read from that root.
pugi::xml_node GuideTopLevel(const pugi::xml_document& doc) {
    // One of the three parts at document level is enough to read from the document itself. For a
    // root element "book" that wraps a toc, none is found there and book is returned.
    if (doc.child("resources") || doc.child("toc") || doc.child("guide")) return doc;
    return doc.document_element();
}

// Visibility and enabling change together, so no caller leaves a hidden control enabled. Null is
// accepted because callers pass the results of lookups.
void GuideShowControl(CBaseGui* control, bool shown) {
    if (!control) return;
    control->SetVisible(shown);
    control->SetEnable(shown);
}

Profile* GuideProfile() { return GetProfileManager().GetCurrentProfile(); }

// The contents' lines white, the one under the pointer red. A text box draws every line in its
// own colour, so the link colours are glyph ranges over a fresh layout, laid only when they change.
void GuidePaintLinks(CTextBox& box, int hovered) {
    // A hovered value of -1 equals no index, so every line is then wanted white.
    auto wanted = [hovered](size_t i) { return static_cast<int>(i) == hovered ? kGuideLinkRed : kGuideLinkWhite; };
    bool asWanted = true;
    // Update reaches this each frame, so the present colours are compared first and an unchanged
    // box costs no new layout. One glyph of the wrong colour is enough to repaint all lines.
    for (size_t i = 0; i < box.lines.size() && asWanted; ++i)
        for (uint32_t colour : box.lines[i].text->Colours()) asWanted = asWanted && colour == wanted(i);
    if (asWanted) return;
    box.LayoutText();
    // The lines are fetched again after the layout, so no reference from before it is used.
    for (size_t i = 0; i < box.lines.size(); ++i) {
        CBitmapFontText& line = *box.lines[i].text;
        line.SetRangeColor(0, static_cast<int>(line.GetText().size()), wanted(i), L"");
    }
}

bool GuideKeyDown(int key) {
    Engine* engine = GetCoreEngine();
    return engine && engine->Input_KeyDown(key);
}
}  // namespace

// Pages are appended in reading order and hasResources is only ever set to true, so out has to
// start empty. A toc followed by chapters of 2 and 3 pages gives six pages: the contents at 0, the
// first chapter at 1 and 2, the second at 3 to 5.
void ReadStrategyGuide(const pugi::xml_document& doc, StrategyGuideFile& out) {
    const pugi::xml_node top = GuideTopLevel(doc);
    if (pugi::xml_node resources = top.child("resources")) {
        // Presence alone counts: an empty resources element still makes LoadGuide replace the
        // guide's resources.
        out.hasResources = true;
        out.resources = resources.child_value();
    }
    if (pugi::xml_node toc = top.child("toc")) {
        StrategyGuidePage page;
        if (pugi::xml_node title = toc.child("h2")) page.title = GuideText(title);
        GuideReadLines(toc.child("ul"), true, page);
        out.pages.push_back(std::move(page));
    }
    GuideEachFrom(top.child("guide"), "chapter", [&](const pugi::xml_node& chapter) {
        const pugi::xml_node heading = chapter.child("h2");
        // All pages of a chapter share its title. The contents jump stops at the first matching
        // title, which is how it lands on the chapter's opening page.
        const std::wstring title = heading ? GuideText(heading) : std::wstring();
        GuideEachFrom(chapter, "page", [&](const pugi::xml_node& pageNode) {
            StrategyGuidePage page;
            page.title = title;
            // A missing position attribute reads as an empty string, which atoi turns into 0, so
            // such an image goes to slot 0. The sprite stays null until ShowPage needs it.
            for (pugi::xml_node img : pageNode.children("img"))
                page.images.push_back({img.attribute("src").value(), nullptr, std::atoi(img.attribute("position").value())});
            GuideReadLines(pageNode.child("ul"), false, page);
            out.pages.push_back(std::move(page));
        });
    });
}

CStrategyGuide::CStrategyGuide() { SetRenderPriority(kGuideRenderPriority); }

// Defined here because the header only forward-declares ResourceManager, and the unique_ptr needs
// the complete type to delete it.
CStrategyGuide::~CStrategyGuide() = default;

CBaseGui* CStrategyGuide::Clone() { return CloneDialogAs(this); }

// Failure returns before any member has changed. On success the pages are added behind those
// already held; LoadParams calls this only while there are none.
bool CStrategyGuide::LoadGuide(const std::string& path) {
    pugi::xml_document doc;
    if (path.empty() || !ReadDialogXml(path, "Strategy guide file", doc)) return false;
    StrategyGuideFile file;
    ReadStrategyGuide(doc, file);
    if (file.hasResources) {
        // The old set is destroyed before its successor is made, so the two never exist together.
        guideResources.reset();
        guideResources = MakeDialogResources(file.resources, "Strategy guide resources");
    }
    for (StrategyGuidePage& page : file.pages) pages.push_back(std::move(page));
    return true;
}

bool CStrategyGuide::LoadParams() {
    CXDialog::LoadParams();
    blender.ClearAlpha();
    // Reading the parameters again keeps the loaded pages instead of doubling them; after Release
    // the list is empty and the file is read anew.
    if (pages.empty()) LoadGuide(dataFile);
    CEventManager& events = GetEventManager();
    // The dialog's address travels as listener data, and the static handlers turn it back with
    // ListenerOf. The control's address is the sender, from which OnImageClicked recovers the
    // clicked button.
    const auto self = reinterpret_cast<uintptr_t>(this);
    auto listen = [&](CBaseGui* control, HubCallback callback) {
        if (control)
            events.AddListener(0, kGuideClickNote, reinterpret_cast<EventSender>(control), self, callback, true);
    };
    // Two steps: the parameter gives a control name, the name gives the control. An unset
    // parameter yields null, which listen ignores.
    auto keyed = [this](const char* key) -> CBaseGui* {
        const std::string name = GetParamValue(key);
        return name.empty() ? nullptr : GetControl(name.c_str());
    };
    listen(keyed("btn_next"), &CStrategyGuide::OnNextClicked);
    listen(keyed("btn_prev"), &CStrategyGuide::OnPrevClicked);
    listen(GetControl("button_close"), &CloseOnClick);
    listen(GetControl("button_notepad"), &CloseOnClick);
    for (int slot = 0; slot < kImageSlots; ++slot) listen(ImageButton(slot), &CStrategyGuide::OnImageClicked);
    const std::string scale = GetParamValue("scale_image");
    // A percentage: "80" is stored as 80 and applied as 0.8. Without the parameter the earlier
    // value stays, 100 at the start.
    if (!scale.empty()) imageScale = static_cast<float>(std::atof(scale.c_str()));
    listen(keyed("btn_return_begin"), &CStrategyGuide::OnReturnBeginClicked);
    ShowPage();
    return true;
}

// Slot 2 reads the parameter "btn_image_2", whose value is the name of the control.
std::string CStrategyGuide::ImageKey(int slot) const { return GetParamValue("btn_image_" + std::to_string(slot)); }

CBaseGui* CStrategyGuide::ImageButton(int slot) {
    const std::string name = ImageKey(slot);
    return name.empty() ? nullptr : GetControl(name.c_str());
}

bool CStrategyGuide::IsImageButton(CBaseGui* child) {
    // The cheap type test comes first because this is asked for each child during rendering, and
    // the loop builds a parameter key per slot.
    if (!child || child->guiType != kGuideTypeButton) return false;
    for (int slot = 0; slot < kImageSlots; ++slot)
        if (child->name == ImageKey(slot)) return true;
    return false;
}

// Show and each Update call this, so changing notepadButtonShown is enough and the control follows
// at the next Update.
void CStrategyGuide::ShowNotepadButton() { GuideShowControl(GetControl("button_notepad"), notepadButtonShown); }

void CStrategyGuide::Show() {
    CXDialog::Show();
    if (CBaseGui* backdrop = GetControl("BgBackGround")) backdrop->SetAlpha(0);
    ShowNotepadButton();
    // The saved index has to be taken over before ShowPage, which writes pageIndex to the same
    // field and would otherwise overwrite it.
    if (Profile* profile = GuideProfile()) pageIndex = profile->GetActiveSaveLocation().m_nGuidePage;
    ShowPage();
}

void CStrategyGuide::ShowPage() {
    if (Profile* profile = GuideProfile()) profile->GetActiveSaveLocation().m_nGuidePage = pageIndex;
    // A saved index may not fit the loaded guide, such as 7 with five pages; the controls then
    // keep what they held.
    if (!PageIndexValid()) return;
    StrategyGuidePage& page = pages[static_cast<size_t>(pageIndex)];
    auto keyed = [this](const char* key) -> CBaseGui* {
        const std::string name = GetParamValue(key);
        return name.empty() ? nullptr : GetControl(name.c_str());
    };
    if (CBaseGui* caption = keyed("text_caption")) caption->SetText(page.title);
    if (CBaseGui* description = keyed("text_description")) {
        std::wstring joined;
        // The separator also follows the last line: "A" and "B" become A, separator, B, separator.
        for (const StrategyGuidePage::Line& line : page.lines) joined += line.text + kGuideLineBreak;
        description->SetText(joined);
    }
    // Readers count from 1, so index 0 is shown as 1.
    if (CBaseGui* count = keyed("text_count")) count->SetText(std::to_wstring(pageIndex + 1));
    CBaseGui* cover = keyed("cover");
    // All slots are hidden before any is filled, so pictures of the previous page do not linger.
    // The one cover is shared by the slots and comes back as soon as one image is placed, hence
    // hiding must precede showing.
    for (int slot = 0; slot < kImageSlots; ++slot) {
        if (CBaseGui* button = ImageButton(slot)) {
            GuideShowControl(button, false);
            GuideShowControl(cover, false);
        }
    }
    for (StrategyGuidePage::Image& image : page.images) {
        // The sprite found is kept in the page for later visits; a failed lookup is tried again
        // the next time the page is shown.
        if (!image.sprite && !image.spriteName.empty() && guideResources)
            image.sprite = guideResources->GetSprite(image.spriteName.c_str());
        // Positions outside 0 to 4 get no button, so an image at 5 is skipped.
        CBaseGui* button = image.position >= 0 && image.position < kImageSlots ? ImageButton(image.position) : nullptr;
        if (!image.sprite || !button) continue;
        GuideShowControl(button, true);
        GuideShowControl(cover, true);
        button->SetSprite(image.sprite);  // one state of the sprite, the bounds its rectangle
        button->AddState({image.sprite}, nullptr);
        button->AddState({image.sprite}, nullptr);
    }
}

// Wraps at the end: with six pages, index 5 becomes 6 and then 0.
void CStrategyGuide::NextPage() {
    ++pageIndex;
    if (pageIndex >= static_cast<int>(pages.size())) pageIndex = 0;
    ShowPage();
}

// Wraps at the start: with six pages, index 0 becomes -1 and then 5.
void CStrategyGuide::PreviousPage() {
    --pageIndex;
    if (pageIndex < 0) pageIndex = static_cast<int>(pages.size()) - 1;
    ShowPage();
}

void CStrategyGuide::FirstPage() {
    pageIndex = 0;
    ShowPage();
}

void CStrategyGuide::LastPage() {
    // Without this test an empty guide would set the index to -1.
    if (!pages.empty()) pageIndex = static_cast<int>(pages.size()) - 1;
    ShowPage();
}

void CStrategyGuide::OnPagingKey(int key) {
    switch (key) {
    case KEY_RIGHT: NextPage(); break;
    case KEY_LEFT: PreviousPage(); break;
    case KEY_HOME: FirstPage(); break;
    case KEY_END: LastPage(); break;
    default: break;
    }
}

void CStrategyGuide::Update(float dt) {
    // OnChildRendered puts the scale back to 1 after drawing, so it has to be set again each frame
    // before the children are updated.
    for (int slot = 0; slot < kImageSlots; ++slot)
        if (CBaseGui* button = ImageButton(slot)) button->SetUniformScale(imageScale / 100);
    CXDialog::Update(dt);
    blender.Update(dt);
    // Each key is asked separately, so Right and Left down in one frame are both handled and lead
    // back to the page they started from.
    for (int key : {KEY_RIGHT, KEY_LEFT, KEY_HOME, KEY_END})
        if (GuideKeyDown(key)) OnPagingKey(key);
    UpdateContentsLinks();
    ShowNotepadButton();
}

int CStrategyGuide::LineUnderPointer(CBaseGui* description) {
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    // Child positions are relative to the dialog, so the dialog's position is taken off the
    // pointer first.
    if (!ChildHoldsPoint(*description, mouse - position)) return -1;
    const float localY = mouse.y - description->position.y - position.y;
    float lineHeight = 0;
    if (description->guiType == kGuideTypeRichText) {
        if (auto* rich = dynamic_cast<CRichText*>(description)) lineHeight = rich->LineHeight();
    } else if (description->guiType == kGuideTypeTextBox) {
        auto* box = dynamic_cast<CTextBox*>(description);
        if (box && box->fontObject) lineHeight = box->fontObject->ScaleValue(1, false);
    }
    // A font without a line height puts no line under the pointer.
    if (lineHeight <= 0) return -1;
    return static_cast<int>(localY / lineHeight);
}

void CStrategyGuide::UpdateContentsLinks() {
    const std::string key = GetParamValue("text_description");
    CBaseGui* description = key.empty() ? nullptr : GetControl(key.c_str());
    if (!description || !PageIndexValid()) return;
    // Only a text box is recoloured; a rich text control still gets the hand cursor and the jump.
    auto* box = description->guiType == kGuideTypeTextBox ? dynamic_cast<CTextBox*>(description) : nullptr;
    const int line = LineUnderPointer(description);
    // Painting comes before the early return so that a red line turns white again once the pointer
    // has left the control.
    if (pageIndex == 0 && box) GuidePaintLinks(*box, line);
    if (line < 0) return;
    const StrategyGuidePage& page = pages[static_cast<size_t>(pageIndex)];
    if (line >= static_cast<int>(page.lines.size()) || !page.lines[static_cast<size_t>(line)].link) return;
    IGuiHost& host = GetGuiHost();
    host.SetGameCursor(kGuideHandCursor, 0, false);
    if (!host.LeftButtonPressed()) return;
    const std::wstring target = page.lines[static_cast<size_t>(line)].text;
    // The line and the page title are compared as localised text and must be identical. The first
    // match wins; with no match the page stays.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].title != target) continue;
        pageIndex = static_cast<int>(i);
        ShowPage();
        return;
    }
}

void CStrategyGuide::Render() {
    CXDialog::Render();
    blender.Render();
}

// Returning true keeps every child drawn; the hook serves only to set the scale just before
// drawing.
bool CStrategyGuide::ShouldRenderChild(CBaseGui* child) {
    if (IsImageButton(child)) child->SetUniformScale(imageScale / 100);
    return true;
}

void CStrategyGuide::OnChildRendered(CBaseGui* child) {
    CXDialog::OnChildRendered(child);
    if (IsImageButton(child)) child->SetUniformScale(1);
}

void CStrategyGuide::SaveCurrentGame() {
    if (Profile* profile = GuideProfile()) profile->SaveOrLoadGame(false);
}

void CStrategyGuide::Close(int) {
    CXDialog::Close(1);
    GetTutorialEvents().notebookClosed = true;
    // The notepad button has to be asked for again before the next opening.
    notepadButtonShown = false;
    SaveCurrentGame();
}

void CStrategyGuide::Release() {
    // Visibility is read before the base class releases the layout, since the save at the end
    // depends on it.
    const bool wasVisible = IsVisible();
    CXDialog::Release();
    // Pages go before the resources because their images hold unowned pointers to sprites from
    // there.
    pages.clear();
    guideResources.reset();
    if (wasVisible) SaveCurrentGame();
}

void CStrategyGuide::OnNextClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CStrategyGuide>(dialog)->NextPage(); }

void CStrategyGuide::OnPrevClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CStrategyGuide>(dialog)->PreviousPage(); }

void CStrategyGuide::OnReturnBeginClicked(uintptr_t, uintptr_t dialog) { ListenerOf<CStrategyGuide>(dialog)->FirstPage(); }

void CStrategyGuide::OnImageClicked(uintptr_t sender, uintptr_t dialog) {
    auto* guide = ListenerOf<CStrategyGuide>(dialog);
    auto* button = reinterpret_cast<CBaseGui*>(sender);
    // The picture to enlarge is whatever sprite the button currently shows, so no page or slot
    // lookup is needed.
    Sprite* sprite = button ? button->GetCurrentFrameSprite() : nullptr;
    const std::string target = guide->GetParamValue("open_dialog");
    if (!sprite || target.empty()) return;
    CGuiManager& gui = GetGuiManager();
    // The picture dialog is looked up in the current layer only; a missing one, or an object of
    // another class, makes the click do nothing.
    auto* picture = dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, target));
    if (!picture) return;
    if (CBaseGui* main = picture->GetControl("MainBackGround")) main->SetSprite(sprite);
    picture->Show();
}
