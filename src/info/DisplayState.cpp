/*
 * Keeps eight view settings as plain integers and translates them at the edges: most setters turn
 * a bool into 0 or 1, the bool queries accept exactly 1, and the int getters hand back what is
 * stored. Nothing is validated, so a constructed 5 survives in getShowFeatures() while
 * isDisplayFeatures() answers false.
 */
#include <VEXLOUtils/DisplayState.h>

// The initialisers follow the members' declaration order, not the parameters'. All eight
// parameters are int, so swapped arguments compile silently. In labelShow(labelShow) the outer
// name is the member, the inner one the parameter.
DisplayState::DisplayState(int pressDirection, int pressOrigin, int camDirections,
                           int processFlowDirection, int features, int allOPs, int colourStyle,
                           int labelShow)
    : showPressDir(pressDirection)
    , showPressOrigin(pressOrigin)
    , showProcessDir(processFlowDirection)
    , showCamDir(camDirections)
    , showFeatures(features)
    , displayAllOPs(allOPs)
    , labelShow(labelShow)
    , colourStyle(colourStyle)
{
}

// Defaulted outside the class, which makes these user-provided: DisplayState is not trivially
// copyable.
DisplayState::DisplayState(const DisplayState& other) = default;
DisplayState& DisplayState::operator=(const DisplayState& other) = default;
DisplayState::~DisplayState() = default;

bool DisplayState::isDisplayPressDirection()
{
    return showPressDir == 1;
}

bool DisplayState::isDisplayPressOrigin()
{
    return showPressOrigin == 1;
}

bool DisplayState::isDisplayCamDirections()
{
    return showCamDir == 1;
}

bool DisplayState::isDisplayProcessFlowDirectionX()
{
    return showProcessDir == 1;
}

bool DisplayState::isDisplayFeatures()
{
    return showFeatures == 1;
}

int DisplayState::getShowPressDir() const
{
    return showPressDir;
}

int DisplayState::getShowPressOrigin() const
{
    return showPressOrigin;
}

int DisplayState::getShowProcessDir() const
{
    return showProcessDir;
}

int DisplayState::getShowCamDir() const
{
    return showCamDir;
}

int DisplayState::getShowFeatures() const
{
    return showFeatures;
}

int DisplayState::getDisplayAllOPs() const
{
    return displayAllOPs;
}

// A stored 7 comes back as 7, which a condition takes as true, whereas the bool queries would
// reject it.
int DisplayState::isDisplayAllOPs()
{
    return getDisplayAllOPs();
}

int DisplayState::getColourStyle() const
{
    return colourStyle;
}

int DisplayState::isColourStyle()
{
    return getColourStyle();
}

// Not const, so the stream operator copies a const state before asking.
int DisplayState::isLabelShow()
{
    return labelShow;
}

void DisplayState::setDisplayPressDirection(bool show)
{
    showPressDir = show ? 1 : 0;
}

void DisplayState::setDisplayPressOrigin(bool show)
{
    showPressOrigin = show ? 1 : 0;
}

void DisplayState::setDisplayCamDirections(bool show)
{
    showCamDir = show ? 1 : 0;
}

void DisplayState::setDisplayFeatures(bool show)
{
    showFeatures = show ? 1 : 0;
}

void DisplayState::setDisplayAllOPs(bool show)
{
    displayAllOPs = show ? 1 : 0;
}

void DisplayState::setColourStyle(bool on)
{
    colourStyle = on ? 1 : 0;
}

void DisplayState::setLabelEnabled(bool show)
{
    labelShow = show ? 1 : 0;
}

// The two results differ only through getShowProcessDir(): true gives 1 + 2 = 3, false gives 0 + 2
// = 2.
void DisplayState::setDisplayProcessFlowDirection(int direction, bool show)
{
    (void)direction;
    // Offset by 2: a value written here never reads as shown to isDisplayProcessFlowDirectionX().
    showProcessDir = (show ? 1 : 0) + 2;
}
