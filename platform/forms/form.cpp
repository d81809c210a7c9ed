/*
 * Runs top-level windows whose controls sit on a client widget below an optional menu bar.
 * ShowModal blocks in a local event loop, and modalLoop_ is non-null just while it does, which is
 * how the other methods know the form is modal. A modal result set by a handler and a close by the
 * user both ask the close query before endModal stops the loop. Filling an area is applied at
 * once, again at the first show, and once more if the frame margins arrive late.
 */
#include "platform/forms/form.h"

#include "platform/forms/controls.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace forms {

namespace {

std::function<void(Form&)>& modalHook() {
    static std::function<void(Form&)> hook;
    return hook;
}

}  // namespace

Form::Form(const QString& caption, int width, int height) : QWidget(nullptr), client_(new QWidget(this)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    // Without margins or spacing the client starts at the form's edge, so control positions need
    // no offset.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_);
    client_->setMinimumSize(0, 0);
    client_->setAutoFillBackground(true);
    resize(width, height);
}

Form::~Form() {
    if (modalLoop_) modalLoop_->exit(0);
}

int Form::clientWidth() const {
    return client_->width();
}

int Form::clientHeight() const {
    return client_->height();
}

MenuItem& Form::menuBar() {
    if (!menu_) {
        bar_ = new QMenuBar(this);
        bar_->setNativeMenuBar(false);
        // The cast relies on the constructor's QVBoxLayout; the layout reserves the bar's height
        // above the client.
        static_cast<QVBoxLayout*>(layout())->setMenuBar(bar_);
        menu_ = std::make_unique<MenuItem>(bar_);
    }
    return *menu_;
}

void Form::setModalHook(std::function<void(Form&)> hook) {
    modalHook() = std::move(hook);
}

int Form::ShowModal() {
    // A visible form is refused because a change of modality takes effect only when a window is
    // next shown.
    if (modalLoop_ || isVisible()) throw Error(QStringLiteral("Окно уже открыто: ") + windowTitle());
    QPointer<QWidget> previous = QApplication::activeWindow();
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    activateWindow();
    if (modalHook()) {
        QPointer<Form> self(this);
        // The zero timer fires once loop.exec() runs, so the hook meets a form already in its
        // loop. The form may have ended or the hook been removed by then, hence the second check.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isModal() && modalHook()) modalHook()(*self);
        });
    }
    loop.exec();
    modalLoop_ = nullptr;
    // Hiding, unlike closing, sends no close event, so the close query is not asked a second time.
    hide();
    setWindowModality(Qt::NonModal);
    // The earlier window may have been deleted during the loop; the QPointer is then null.
    if (previous) previous->activateWindow();
    return modalResult_;
}

void Form::setModalResult(int result) {
    // Stored before the query runs, so the query can read the proposed result. A refusal puts back
    // mrNone, and the form stays modal.
    modalResult_ = result;
    if (result != mrNone && isModal()) {
        if (runGuarded(onCloseQuery_)) endModal();
        else modalResult_ = mrNone;
    }
}

bool Form::closeForm() {
    return close();
}

void Form::endModal() {
    if (modalLoop_) modalLoop_->exit(0);
}

void Form::closeEvent(QCloseEvent* event) {
    if (!runGuarded(onCloseQuery_)) {
        event->ignore();
        return;
    }
    event->accept();
    if (isModal()) {
        // A result set earlier is kept; only a close without one counts as mrCancel.
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        endModal();
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isModal()) {
        // Only a form with a cancel button closes on Esc, through that button.
        for (Button* button : client_->findChildren<Button*>()) {
            if (button->isCancel() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fillArea_) {
        // Once, at the first show: afterwards the window keeps the size the user or the program gives it.
        applyFillArea();
        // The margins just used are remembered, to tell later whether the frame has changed.
        const QMargins used = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        fillArea_.reset();
        // Some window managers tell the frame only once the window is on the screen.
        QPointer<Form> self(this);
        const QRect area = fillAreaApplied_;
        QTimer::singleShot(100, this, [self, used, area] {
            if (!self || !self->isVisible() || !self->windowHandle()) return;
            const QMargins frame = self->windowHandle()->frameMargins();
            // With area 1920 x 1040 at 0,0 and a frame of 4 left, right and below and 30 above,
            // the inside becomes 1912 x 1006 at 4,30.
            if (frame != used) self->setGeometry(insideFilling(area, frame));
        });
    }
    // Spontaneous shows come from the window system, such as restoring a minimised window, and do
    // not run the handler.
    if (!event->spontaneous()) runGuarded(onShow_);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    runGuarded(onResize_);
}

QRect Form::insideFilling(const QRect& area, const QMargins& frame) {
    return area.marginsRemoved(frame);
}

void Form::fillArea(const QRect& area) {
    fillArea_ = area;
    applyFillArea();
}

void Form::applyFillArea() {
    if (!fillArea_) return;
    // Before the window is on the screen its frame is unknown and counts as zero; showEvent
    // repeats the call.
    const QMargins frame = windowHandle() && isVisible() ? windowHandle()->frameMargins() : QMargins();
    fillAreaApplied_ = *fillArea_;
    setGeometry(insideFilling(*fillArea_, frame));
}

QSize Form::controlsExtent(std::initializer_list<const QWidget*> following) const {
    QRect box;
    for (const QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(following.begin(), following.end(), control) != following.end()) continue;
        box |= control->geometry();
    }
    // QRect's right() is left + width - 1, hence the + 1: a control at 100 with width 80 ends at
    // 180 and gives 188. Without controls the result is 8 x 8.
    return QSize(std::max(0, box.right() + 1) + 8, std::max(0, box.bottom() + 1) + 8);
}

int Form::menuBarHeight() const {
    return bar_ ? bar_->sizeHint().height() : 0;
}

void Form::setMinimumClientSize(const QSize& client) {
    // The caption is measured now; a later setCaption does not change the minimum.
    setMinimumSize(std::max(client.width(), titleBarWidth(windowTitle())), client.height() + menuBarHeight());
}

QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        // Skipping both characters keeps the second "&" from marking a letter: "A&&B&c" gives c. A
        // "&" at the end marks nothing.
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QChar();
}

bool Form::altKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    // AltGr comes as Ctrl and Alt together: it types characters.
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    // The typed character follows the keyboard layout, while the Latin one comes from the key
    // code; a caption may match either. Keys that yield neither, such as Alt+F4, are left to Qt.
    QChar typed = event.text().isEmpty() ? QChar() : event.text().front().toLower();
    QChar latin;
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) latin = QChar(u'a' + (event.key() - Qt::Key_A));
    else if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) latin = QChar(u'0' + (event.key() - Qt::Key_0));
    if (!typed.isLetterOrNumber()) typed = QChar();
    if (typed.isNull() && latin.isNull()) return false;
    if (menu_) {
        for (int i = 0; i < menu_->count(); ++i) {
            MenuItem& item = menu_->item(i);
            const QChar mark = mnemonicOf(item.caption());
            // Hidden and disabled items are passed over, so a later item with the same letter can
            // still answer.
            if (mark.isNull() || (mark != typed && mark != latin) || !item.visible() || !item.enabled()) continue;
            if (item.isSubmenu()) bar_->setActiveAction(item.action());
            else item.click();
            return true;
        }
    }
    // An unmatched letter is still taken, or it would reach the focused control.
    return true;
}

int titleBarWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int kTitleBarButtons = 120;  // icon, minimise, maximise and close
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarButtons;
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) runGuarded(onActivate_);
    return QWidget::event(event);
}

}  // namespace forms
