// A dialog whose frame grows with its text: at each opening a text box of the dialog is enlarged
// step by step until its text fits, the background is drawn as a nine-piece frame stretched by the
// resulting factor, the dialog is resized about its centre and the other children keep their place
// relative to the enlarged background. Every opening starts again from the layout as loaded.
#pragma once
#include <map>
#include <memory>

#include "gui/XDialog.h"

class ExpandingSprite;

class CExpandingDialog : public CXDialog {
public:
    // Alignment modes of a child, the same numbers for both directions.
    enum Align { AlignNear = 0, AlignCentre = 1, AlignFar = 2, AlignAuto = 3, AlignCentreOwn = 4 };
    // A saved component that was never set.
    static constexpr float kUnset = 9999;

    CExpandingDialog();
    ~CExpandingDialog() override;
    CBaseGui* Clone() override;
    bool ShouldRenderChild(CBaseGui* child) override;
    bool LoadParams() override;
    void Close(int result) override;
    void Show() override;

    void FindScaleControl();
    // The factor the scale control grew by (1 without a text box to fit).
    float FitScaleControl();
    void Expand(float fx, float fy);
    void RestoreLayout();
    static int HorizontalMode(const std::string& keyword);
    static int VerticalMode(const std::string& keyword);

    struct SavedPlace {
        engVector position{kUnset, kUnset};
        engVector size{kUnset, kUnset};
    };

    bool expanded = false;
    CBaseGui* backControl = nullptr;
    CBaseGui* scaleControl = nullptr;
    IntRect scaleBounds;
    IntRect backBounds;
    std::map<CBaseGui*, SavedPlace> savedLayout;
    std::unique_ptr<ExpandingSprite> frameSprite;

private:
    float NewCoordinate(int mode, float f, float far, float c, float own) const;
};
