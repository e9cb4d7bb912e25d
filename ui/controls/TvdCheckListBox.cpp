/*
 * Shows a list whose rows each carry a check state, painted by a private delegate with check-box
 * images instead of the style's indicator. The state lives in each item's check state: a click on
 * a row flips it, the delegate reads it back to pick the image, and the index-based accessors read
 * and write the same value.
 */
#include "ui/controls/TvdCheckListBox.h"

#include "ui/controls/vdImagens.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
class DelegadoCheck : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const bool selecionado = opt.state & QStyle::State_Selected;
        p->fillRect(opt.rect, selecionado ? CorTColor(vdCores::FaixaEscura) : QColor(Qt::white));
        const bool marcado = idx.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const bool habilitado = opt.state & QStyle::State_Enabled;
        // The resource name is put together from both states: a checked row in an enabled list
        // asks for TVDCHECKBOXCHECKEDENABLED.
        const QString nome = QStringLiteral("TVDCHECKBOX%1%2")
                                 .arg(marcado ? QStringLiteral("CHECKED") : QStringLiteral("UNCHECKED"))
                                 .arg(habilitado ? QStringLiteral("ENABLED") : QStringLiteral("DISABLED"));
        const QPixmap img = ImagemRecurso(nome);
        p->drawPixmap(opt.rect.left() + 3, opt.rect.top() + (opt.rect.height() - img.height()) / 2, img);
        p->setPen(selecionado ? QColor(Qt::white) : CorTColor(vdCores::TextoCinza));
        // Text starts 20 pixels in, clear of the image drawn at 3; sizeHint adds the same 20 to
        // the width.
        p->drawText(opt.rect.adjusted(20, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, idx.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        QSize s = QStyledItemDelegate::sizeHint(opt, idx);
        return {s.width() + 20, qMax(s.height(), 17)};
    }
};
}  // namespace

TvdCheckListBox::TvdCheckListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new DelegadoCheck(this));
    setFrameShape(QFrame::NoFrame);
    // A click anywhere on the row flips the state, not just one on the image.
    connect(this, &QListWidget::itemClicked, this, [](QListWidgetItem* it) {
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

void TvdCheckListBox::AddItem(const QString& texto, bool marcado) {
    auto* it = new QListWidgetItem(texto, this);
    // The flag ends up cleared, so Qt's delegate does not toggle the box itself; otherwise a click
    // on its indicator area would flip the state twice.
    it->setFlags((it->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsUserCheckable);
    it->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

bool TvdCheckListBox::Checked(int i) const {
    // item() gives null for an index out of range, which reads as unchecked here and is ignored by
    // SetChecked.
    const QListWidgetItem* it = item(i);
    return it && it->checkState() == Qt::Checked;
}

void TvdCheckListBox::SetChecked(int i, bool v) {
    if (QListWidgetItem* it = item(i)) it->setCheckState(v ? Qt::Checked : Qt::Unchecked);
}
