/*
 * Lets the user change where one configuration section's database lives: its folder, its server
 * and its port. The constructor reads the stored values through LeLocalBanco into three edits, and
 * the folder button can replace the folder text from a picked file. Only confirming passes the
 * edits' current text to GravaLocalBanco, so until then changes exist just in the widgets.
 */
#include "programs/hollerin/TfbckLocalArquivo.h"

#include "programs/hollerin/RestauracaoHollerin.h"
#include "programs/hollerin/TextosHollerin.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
constexpr int kDuracaoDica = 10000;  // the hints stay ten seconds

// The label starts 3 pixels below the given y, so a caller passes the same y for it and its
// 22-pixel edit and the texts line up.
TvdStaticText* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura) {
    auto* s = new TvdStaticText(texto, pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y + 3, largura, 18);
    return s;
}

TvdEdit* campo(QWidget* pai, const char* nome, int x, int y, int largura, const QString& dica) {
    auto* e = new TvdEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setGeometry(x, y, largura, 22);
    e->setToolTip(dica);
    e->setToolTipDuration(kDuracaoDica);
    return e;
}
}  // namespace

TfbckLocalArquivo::TfbckLocalArquivo(const QString& secao, const QString& nomeArquivo, QWidget* parent)
    : TfvdFormConfirmarCancelarBase2002(parent), m_secao(secao), m_nomeArquivo(nomeArquivo) {
    setObjectName(QStringLiteral("fbckLocalArquivo"));
    setWindowTitle(hol_AlterarLocal);
    resize(460, 200);
    QWidget* p = vdPanel1;
    const int y0 = AlturaFaixa + 12;
    lbNomeArq = new TvdStaticText(nomeArquivo, p);
    lbNomeArq->setObjectName(QStringLiteral("lbNomeArq"));
    lbNomeArq->setGeometry(15, y0, 430, 18);
    QFont negrito = lbNomeArq->font();
    negrito.setBold(true);
    lbNomeArq->setFont(negrito);

    const TLocalBanco local = LeLocalBanco(secao);
    auto* stPasta = rotulo(p, "stPasta", hol_Pasta, 15, y0 + 28, 60);
    edArquivo = campo(p, "edArquivo", 80, y0 + 28, 320, hol_DicaPasta);
    edArquivo->setText(local.pasta);
    stPasta->SetFocusControl(edArquivo);
    btPasta = new TvdBitBtn(p);
    btPasta->setObjectName(QStringLiteral("btPasta"));
    btPasta->setText(QStringLiteral("..."));
    btPasta->vdCaptionColor = Qt::black;
    btPasta->vdCaptionColorOver = Qt::black;
    // Two pixels above the edit and four taller, so both centre on y0 + 39.
    btPasta->setGeometry(406, y0 + 26, 36, 26);
    btPasta->OnClick = [this] { btPastaClick(); };

    pnFirebird = new QWidget(p);
    pnFirebird->setObjectName(QStringLiteral("pnFirebird"));
    pnFirebird->setGeometry(15, y0 + 58, 430, 26);
    auto* stLocal = rotulo(pnFirebird, "stLocal", hol_Local, 0, 0, 60);
    // Positions here are relative to pnFirebird, which starts at x 15, so 65 lands on 80, directly
    // under edArquivo.
    edtLocal = campo(pnFirebird, "edtLocal", 65, 0, 200, hol_DicaLocal);
    edtLocal->setText(local.host);
    stLocal->SetFocusControl(edtLocal);
    auto* stPorta = rotulo(pnFirebird, "stPorta", hol_Porta, 280, 0, 50);
    edtPorta = campo(pnFirebird, "edtPorta", 330, 0, 70, hol_DicaPorta);
    edtPorta->setText(local.porta);
    stPorta->SetFocusControl(edtPorta);
    btConfirmar->setDefault(true);
}

void TfbckLocalArquivo::btPastaClick() {
    const QString filtro = hol_BancoDeDados + QStringLiteral(" (%1)").arg(m_nomeArquivo);
    const QString arquivo = EscolheArquivo ? EscolheArquivo(edArquivo->text(), filtro)
                                           : QFileDialog::getOpenFileName(this, hol_AlterarLocal, edArquivo->text(), filtro);
    // A cancelled choice leaves the folder text as it was.
    if (arquivo.isEmpty()) return;
    QString pasta = QFileInfo(arquivo).absolutePath();
    // absolutePath drops the file name and the final slash: "/dados/x.fdb" gives "/dados", stored
    // as "/dados/". A root folder already ends in a slash and must not get a second one.
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    edArquivo->setText(pasta);
}

void TfbckLocalArquivo::btConfirmarClick() {
    // Written before the dialog closes, under the section it was opened for.
    GravaLocalBanco(m_secao, {edArquivo->text(), edtLocal->text(), edtPorta->text()});
    done(mrOk);
}
