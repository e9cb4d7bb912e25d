#pragma once
// A tab-like bit button whose image is stretched to its width in three slices; it shows its
// base caption when not selected and its full caption when selected, and can be paired with
// a parent or child page button.
#include "ui/controls/TvdBitBtn.h"

#include <QPointer>

class TvdPageBtn : public TvdBitBtn {
    Q_OBJECT
public:
    explicit TvdPageBtn(QWidget* parent = nullptr);
    QPointer<TvdPageBtn> vdPageBtnFilho;
    QPointer<TvdPageBtn> vdPageBtnPai;
    QString vdCaptionBase;

    // The three-slice stretch: left and right 16 columns kept, the middle stretched.
    static void DesenhaTresFatias(QPainter& p, const QPixmap& img, const QRect& destino);

protected:
    void DesenhaTexto(QPainter& p, const QString& texto, Estado estado, QRect r) override;
    void PintaUp(QPainter& p) override;
    void PintaDown(QPainter& p) override;
    void PintaOver(QPainter& p) override;
    void PintaBitmap(QPainter& p, const QPixmap& img) override;
    void SetEstadoUp() override;
    void SetEstadoOver() override;
    void SetEstadoDown() override;

private:
    void MarcaPai();
};
