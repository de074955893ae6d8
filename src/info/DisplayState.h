#pragma once

#include <VEXLOUtils/vexloutils_export.h>

// The class needs no Qt: a build without Qt (the Windows DLL of the Qt-free classes) uses it as
// it is. Where Qt is in sight, the flavour check and the QVariant rule below apply.
#if __has_include(<QtCore/qmetatype.h>)
#  include <VEXLOUtils/QtFlavour.h>
#  include <QtCore/qmetatype.h>
#endif

/// What the host's view of a part shows: press direction, press origin, process flow
/// direction, cam directions, features, all operations, labels and the colour style.
///
/// A plain value of eight integers that the library only stores and answers questions about.
/// The constructor stores any integer; the setters write 0 or 1, except the process flow
/// direction, which they write as 2 or 3. Note the constructor's argument order, which is
/// not the member order:
/// @code
///   // press direction, press origin, cam directions, flow direction, features,
///   // all operations, colour style, labels
///   DisplayState view(1, 0, 1, 1, 1, 0, 0, 1);
///   view.isDisplayProcessFlowDirectionX();   // true: only a constructed 1 reads as shown
///   view.setDisplayProcessFlowDirection(0, true);
///   view.getShowProcessDir();                // 3
/// @endcode
class VEXLOUTILS_EXPORT DisplayState
{
public:
    /// Stores every argument unchanged: the third in the cam directions, the fourth in the
    /// process flow direction, the seventh in the colour style and the eighth in the labels.
    DisplayState(int pressDirection, int pressOrigin, int camDirections, int processFlowDirection,
                 int features, int allOPs, int colourStyle, int labelShow);
    /// Copies the eight values.
    DisplayState(const DisplayState& other);
    /// Copies the eight values, out-of-range ones included.
    DisplayState& operator=(const DisplayState& other);
    ~DisplayState(); ///< Does nothing; the object owns nothing.

    bool isDisplayPressDirection();        ///< Whether the press direction holds exactly 1.
    bool isDisplayPressOrigin();           ///< Whether the press origin holds exactly 1.
    bool isDisplayCamDirections();         ///< Whether the cam directions hold exactly 1.
    /// Whether the process flow direction holds exactly 1, which only the constructor writes.
    bool isDisplayProcessFlowDirectionX();
    bool isDisplayFeatures();              ///< Whether the features hold exactly 1.

    int getShowPressDir() const;           ///< The press direction value, unchanged.
    int getShowPressOrigin() const;        ///< The press origin value, unchanged.
    int getShowProcessDir() const;         ///< The process flow direction value, unchanged.
    int getShowCamDir() const;             ///< The cam directions value, unchanged.
    int getShowFeatures() const;           ///< The features value, unchanged.
    int getDisplayAllOPs() const;          ///< The all-operations value, unchanged.
    /// The all-operations value, unchanged: despite its name, not a comparison with 1.
    int isDisplayAllOPs();
    int getColourStyle() const;            ///< The colour style value, unchanged.
    /// The colour style value, unchanged: despite its name, not a comparison with 1.
    int isColourStyle();
    int isLabelShow();                     ///< The labels value, unchanged.

    void setDisplayPressDirection(bool show); ///< Press direction: 1 if shown, else 0.
    void setDisplayPressOrigin(bool show);    ///< Press origin: 1 if shown, else 0.
    void setDisplayCamDirections(bool show);  ///< Cam directions: 1 if shown, else 0.
    void setDisplayFeatures(bool show);       ///< Features: 1 if shown, else 0.
    void setDisplayAllOPs(bool show);         ///< All operations: 1 if shown, else 0.
    void setColourStyle(bool on);             ///< Colour style: 1 if on, else 0.
    void setLabelEnabled(bool show);          ///< Labels: 1 if shown, else 0.
    /// Process flow direction: 3 if shown, else 2, so that isDisplayProcessFlowDirectionX()
    /// is false either way. `direction` is not used.
    void setDisplayProcessFlowDirection(int direction, bool show);

private:
    int showPressDir;
    int showPressOrigin;
    int showProcessDir;
    int showCamDir;
    int showFeatures;
    int displayAllOPs;
    int labelShow;
    int colourStyle;
};

#if defined(QT_VERSION_MAJOR) && QT_VERSION_MAJOR >= 6
// A QVariant reads a value back (from QSettings, from a QDataStream) by constructing it by
// default, which DisplayState cannot be, so it stays out of QVariant with Qt 6 as it does with
// Qt 5: QVariant::fromValue(state) and value<DisplayState>() do not compile here, rather than
// write what can never be read. A host stores the state's bytes, written with its QDataStream
// operator, as the reference shows ("Qt hosts"). A DisplayState passed by const reference in a
// signal needs no metatype.
namespace QtPrivate {
template<>
struct QMetaTypeInterfaceWrapper<DisplayState>;
} // namespace QtPrivate
#endif
