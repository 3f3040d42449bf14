/*
 * Reads a layout, fits its root to the window by a LayoutFit rule and remembers that rule on the
 * root for later refits. addLayout runs fit once and stores a pointer into kFits as the root's
 * user data. layoutFitOf recognises the root by that pointer, and refitLayout uses it to apply the
 * same rule after a resize.
 */
#include "Scene/SceneLayout.h"

#include "Model/TNUtils.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

// A widget with a relative parameter but no alignment counts as loose, like any node that is not a
// widget.
bool followsTheEdges(const tin::Node* child) {
    const auto* widget = dynamic_cast<const tin::ui::Widget*>(child);
    if (!widget) return false;
    const auto* relative =
        dynamic_cast<const tin::ui::RelativeLayoutParameter*>(widget->getLayoutParameter());
    return relative && relative->getAlign() != tin::ui::RelativeAlign::None;
}

// Marks a root with its rule (its user data points at one of these).
const LayoutFit kFits[] = {LayoutFit::CentreDesignArea, LayoutFit::FromLowerLeft, LayoutFit::CentredDialog};

void shiftLooseChildren(tin::ui::Widget* root, const tin::Vec2& shift) {
    for (tin::Node* child : root->getChildren()) {
        if (!followsTheEdges(child)) child->setPosition(child->getPosition() + shift);
    }
}

void centreDesignArea(tin::ui::Widget* root) {
    const tin::Size window = quickWinSize();
    const tin::Size drawn = root->getContentSize();
    // For a root of 960 x 640 in a window of 1138 x 640 the shift is (89, 0).
    const tin::Vec2 shift((window.width - drawn.width) / 2, (window.height - drawn.height) / 2);
    if (shift.x == 0 && shift.y == 0) return;
    shiftLooseChildren(root, shift);
    root->setContentSize(window);
}

void fit(tin::ui::Widget* root, LayoutFit rule) {
    switch (rule) {
        case LayoutFit::CentreDesignArea:
            centreDesignArea(root);
            break;
        case LayoutFit::FromLowerLeft:
            root->setPosition(tin::Vec2());
            root->setContentSize(quickWinSize());
            break;
        case LayoutFit::CentredDialog:
            root->setPosition(namespaceQV::QVVisibleRect::getDesignOffset());
            break;
    }
}

}  // namespace

// Compares addresses and never reads through the user data, so a node that keeps something else
// there simply yields null.
const LayoutFit* layoutFitOf(const tin::Node* root) {
    if (!root) return nullptr;
    for (const LayoutFit& fit : kFits)
        if (root->getUserData() == &fit) return &fit;
    return nullptr;
}

void refitLayout(tin::ui::Widget* root, const tin::Vec2& shift) {
    const LayoutFit* rule = layoutFitOf(root);
    if (!rule) return;
    switch (*rule) {
        case LayoutFit::CentreDesignArea:
            // The children already carry the earlier shift, so only the change is added: 960 to
            // 1138 wide moved them by 89, and 1138 to 1280 adds 71, together the 160 a fresh fit
            // would give.
            shiftLooseChildren(root, shift);
            root->setContentSize(quickWinSize());
            break;
        case LayoutFit::FromLowerLeft:
        case LayoutFit::CentredDialog:
            fit(root, *rule);
            break;
    }
}

tin::ui::Widget* addLayout(tin::Node* parent, const std::string& file, LayoutFit rule, int z) {
    tin::ui::Widget* root = tin::ui::LayoutReader::widgetFromJsonFile(file);
    if (!root) return nullptr;
    fit(root, rule);
    // The rule's number is the index, so kFits must keep the order of the enum. Overwriting this
    // user data later would make a refit treat the root as an ordinary node.
    root->setUserData(const_cast<LayoutFit*>(&kFits[static_cast<int>(rule)]));
    if (parent) parent->addChild(root, z);
    return root;
}
