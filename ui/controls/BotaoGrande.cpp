/*
 * Gives a button its one fixed face, writing the white caption colour both to the Qt palette and
 * to the button's own normal and hover fields.
 */
#include "ui/controls/BotaoGrande.h"

#include "ui/controls/TvdBitBtn.h"

void FormataBotaoGrande(TvdBitBtn* b) {
    b->setFixedSize(91, 26);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    f.setBold(true);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(pal);
    b->vdCaptionColor = Qt::white;
    b->vdCaptionColorOver = Qt::white;
    b->SetvdCaptionAlignment(tvdcaCenter);
    b->Color = CorTColor(vdCores::FundoDialogo);
}
