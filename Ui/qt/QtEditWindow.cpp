#include "Ui/qt/QtEditWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <utility>

#include "Ui/Edit.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtWindowWidget.h"

namespace {

// The character (code point) at which UTF-16 position aPos of aText lies.
int32_t CharOf(const QString& aText, int aPos) {
    int32_t chars = 0;
    for (int i = 0; i < aPos && i < aText.size(); ++i)
        if (!aText.at(i).isLowSurrogate()) ++chars;
    return chars;
}

// The UTF-16 position of character aChar of aText.
int PosOf(const QString& aText, int32_t aChar) {
    int pos = 0;
    for (int32_t i = 0; i < aChar && pos < aText.size(); ++i) {
        ++pos;
        if (pos < aText.size() && aText.at(pos).isLowSurrogate()) ++pos;
    }
    return pos;
}

// The line edit's selection as anchor and caret, in UTF-16 positions.
std::pair<int, int> AnchorAndCaret(const QLineEdit& aLine) {
    const int caret = aLine.cursorPosition();
    if (!aLine.hasSelectedText()) return {caret, caret};
    const int start = aLine.selectionStart();
    const int end = start + aLine.selectionLength();
    return {caret == start ? end : start, caret};
}

// QLineEdit's own limit, the most it takes.
constexpr int NoLimit = 32767;

}  // namespace

TQtEditWindow::TQtEditWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TEdit& anEdit, QWidget* aParent)
    : TQtWindow(aGate, anEdit, std::make_unique<TQtWindowWidget<QLineEdit>>(aGate, anInput, aParent)), FEdit(anEdit) {
    QLineEdit& line = Line();
    line.setFocusPolicy(Qt::StrongFocus);
    ShowStyle();
    ShowMaxLength();
    ShowText();
    FConnections.push_back(QObject::connect(&line, &QLineEdit::textEdited, &line, [this](const QString&) { UserEdited(); }));
    FConnections.push_back(QObject::connect(&line, &QLineEdit::cursorPositionChanged, &line, [this](int, int) { UserSelected(); }));
    FConnections.push_back(QObject::connect(&line, &QLineEdit::selectionChanged, &line, [this] { UserSelected(); }));
}

TQtEditWindow::~TQtEditWindow() {
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QLineEdit& TQtEditWindow::Line() const { return static_cast<QLineEdit&>(*Widget()); }

void TQtEditWindow::ApplyStyle() {
    ShowStyle();
    TQtWindow::ApplyStyle();
}

void TQtEditWindow::ShowStyle() {
    QLineEdit& line = Line();
    const QPalette standard = QApplication::palette(&line);
    QPalette palette = standard;
    palette.setColor(QPalette::Base, ToQColor(FEdit.Color(), standard));
    palette.setColor(QPalette::Text, ToQColor(FEdit.Font().Color, standard));
    line.setPalette(palette);
    line.setFont(ToQFont(FEdit.Font()));
    line.setPlaceholderText(ToQString(FEdit.TextHint()));
}

void TQtEditWindow::ValueChanged() { ShowText(); }

void TQtEditWindow::RangeChanged() { ShowMaxLength(); }

void TQtEditWindow::ShowMaxLength() {
    const TQtCountGuard syncing(FSyncing);
    Line().setMaxLength(FEdit.MaxLength() > 0 ? FEdit.MaxLength() : NoLimit);
}

void TQtEditWindow::ShowText() {
    const TQtCountGuard syncing(FSyncing);
    QLineEdit& line = Line();
    const QString text = ToQString(FEdit.Text());
    // Setting the same text again would lose the line edit's own undo steps.
    if (line.text() != text) line.setText(text);
    const int anchor = PosOf(text, FEdit.Anchor());
    const int caret = PosOf(text, FEdit.CaretPos());
    if (AnchorAndCaret(line) == std::pair{anchor, caret}) return;
    if (anchor == caret)
        line.setCursorPosition(caret);
    else
        line.setSelection(anchor, caret - anchor);
}

void TQtEditWindow::UserEdited() {
    if (FSyncing > 0) return;
    QLineEdit& line = Line();
    const QString text = line.text();
    const auto [anchor, caret] = AnchorAndCaret(line);
    TEdit& edit = FEdit;
    const std::string value = text.toStdString();
    const int32_t anchorChar = CharOf(text, anchor);
    const int32_t caretChar = CharOf(text, caret);
    // May destroy this window (an OnChange handler that frees the form): nothing after it.
    Gate().Guarded([&edit, &value, anchorChar, caretChar] { edit.SetTextAndSelection(value, anchorChar, caretChar); });
}

void TQtEditWindow::UserSelected() {
    if (FSyncing > 0) return;
    QLineEdit& line = Line();
    // While the text is being edited the line edit moves its cursor before it reports the edit:
    // the selection follows with the text (UserEdited).
    if (line.text() != ToQString(FEdit.Text())) return;
    const auto [anchor, caret] = AnchorAndCaret(line);
    TEdit& edit = FEdit;
    const int32_t anchorChar = CharOf(line.text(), anchor);
    const int32_t caretChar = CharOf(line.text(), caret);
    Gate().Guarded([&edit, anchorChar, caretChar] { edit.SetSelection(anchorChar, caretChar); });
}
