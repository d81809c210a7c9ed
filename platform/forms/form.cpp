#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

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
        static_cast<QVBoxLayout*>(layout())->setMenuBar(bar_);
        menu_ = std::make_unique<MenuItem>(bar_);
    }
    return *menu_;
}

void Form::setModalHook(std::function<void(Form&)> hook) {
    modalHook() = std::move(hook);
}

int Form::ShowModal() {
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
        QTimer::singleShot(0, this, [self] {
            if (self && self->isModal() && modalHook()) modalHook()(*self);
        });
    }
    loop.exec();
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (previous) previous->activateWindow();
    return modalResult_;
}

void Form::setModalResult(int result) {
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
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        endModal();
    }
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isModal()) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) runGuarded(onShow_);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) runGuarded(onActivate_);
    return QWidget::event(event);
}

}  // namespace forms
