/*
 * Edits consecutive value ranges by asking only for the upper limit of each closed range and
 * deriving each following start from it. The slider holds the number of closed ranges, and one
 * open range always follows them. Configura loads the stored limits, TrackBar1Change shows the
 * rows in use, and recalculaInicios refills the starts. Confirming collects the limits with
 * finais, checks them and saves them before the base closes the dialog.
 */
#include "ui/forms/TfvdConfigIntervalos.h"

#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/forms/ConfigIntervalos.h"
#include "ui/forms/CriaControle.h"

#include <QLabel>
#include <QSlider>

namespace {
// below the title strip of the dialog frame
constexpr int kCabecalho = TfvdFormConfirmarCancelarBase2002::AlturaFaixa;
constexpr int kTopo = kCabecalho + 58, kLinha = 26;
}

TfvdConfigIntervalos::TfvdConfigIntervalos(TvdConnection& conexao, QWidget* dono)
    : TfvdFormConfirmarCancelarBase2002(dono), m_conexao(conexao) {
    setObjectName(QStringLiteral("fvdConfigIntervalos"));
    setWindowTitle(QStringLiteral("Faixas de Idade"));
    // The base form deletes itself on closing; this one survives it, so its creator or its parent
    // has to free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(330, kTopo + 6 * kLinha + 70);
    auto* lbNumero = new QLabel(Traduz(QStringLiteral("Número de faixas (2 a 6)")), vdPanel1);
    lbNumero->setGeometry(12, kCabecalho + 10, 150, 20);
    TrackBar1 = new QSlider(Qt::Horizontal, vdPanel1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The slider counts closed ranges, not the total in the caption: 1 to 5 here, plus the open
    // one, gives 2 to 6.
    TrackBar1->setRange(1, 5);
    TrackBar1->setValue(2);
    TrackBar1->setGeometry(170, kCabecalho + 10, 140, 20);
    lbTitulo = new QLabel(vdPanel1);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setGeometry(12, kTopo - 20, 200, 18);
    for (int i = 0; i < 5; ++i) {
        auto* rotulo = new QLabel(i == 0 ? QStringLiteral("Abaixo de") : QStringLiteral("Entre"), vdPanel1);
        rotulo->setGeometry(12, kTopo + i * kLinha, 70, 21);
        lbLinhas << rotulo;
        // The first row has no start field, so moFaixaInicial runs one position behind the rows:
        // row i keeps its start at index i - 1.
        if (i > 0) {
            TvdMoney* inicio = CriaNumero(vdPanel1, QStringLiteral("moFaixaInicial%1").arg(i + 1).toLatin1().constData(), 0, 70);
            inicio->move(84, kTopo + i * kLinha);
            inicio->setEnabled(false);
            moFaixaInicial << inicio;
            auto* ate = new QLabel(QStringLiteral("até"), vdPanel1);
            ate->setObjectName(QStringLiteral("lbAte%1").arg(i + 1));
            ate->setGeometry(160, kTopo + i * kLinha, 24, 21);
        }
        TvdMoney* fim = CriaNumero(vdPanel1, QStringLiteral("moFaixaFinal%1").arg(i + 1).toLatin1().constData(), 0, 70);
        fim->move(i == 0 ? 84 : 188, kTopo + i * kLinha);
        moFaixaFinal << fim;
        connect(fim, &TvdMoney::editingFinished, this, [this] { recalculaInicios(); });
    }
    auto* acima = new QLabel(QStringLiteral("Acima de "), vdPanel1);
    lbLinhas << acima;
    // This start belongs to the open row and must be appended last, because the other methods
    // reach it with last().
    TvdMoney* inicioAberta = CriaNumero(vdPanel1, "moFaixaInicial6", 0, 70);
    inicioAberta->setEnabled(false);
    moFaixaInicial << inicioAberta;
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // The slider got its value before the signal was connected, so the first layout has to be
    // asked for. It also needs the lists complete, as it indexes all five rows.
    TrackBar1Change();
}

void TfvdConfigIntervalos::Configura(const QString& tipo, const QString& titulo, int tipoNumero, const QString& sufixo) {
    m_tipo = tipo;
    m_titulo = titulo;
    m_tipoNumero = tipoNumero;
    m_sufixo = sufixo;
    setWindowTitle(Traduz(QStringLiteral("Configuração das Faixas")));
    lbTitulo->setText(Traduz(titulo));
    for (TvdMoney* m : moFaixaFinal) m->SetvdDecimals(tipoNumero);
    for (TvdMoney* m : moFaixaInicial) m->SetvdDecimals(tipoNumero);
    CarregaFaixas();
}

void TfvdConfigIntervalos::CarregaFaixas() {
    const QList<double> f = LeFinaisFaixas(m_conexao, m_tipo);
    // There are five limit fields, so the stored set may hold at most five values; at() does not
    // accept an index beyond them.
    for (qsizetype i = 0; i < f.size(); ++i) moFaixaFinal.at(i)->SetValor(f.at(i));
    if (f.size() >= 1) TrackBar1->setValue(int(f.size()));
    // The slider emits valueChanged only when its value differs. A set of two limits on a slider
    // already at 2 would otherwise leave the starts unfilled.
    TrackBar1Change();
}

void TfvdConfigIntervalos::TrackBar1Change() {
    const int p = TrackBar1->value();
    for (int i = 0; i < 5; ++i) {
        const bool visivel = p > i;
        lbLinhas.at(i)->setVisible(visivel);
        moFaixaFinal.at(i)->setVisible(visivel);
        if (i > 0) {
            moFaixaInicial.at(i - 1)->setVisible(visivel);
            if (QLabel* ate = vdPanel1->findChild<QLabel*>(QStringLiteral("lbAte%1").arg(i + 1))) ate->setVisible(visivel);
        }
    }
    // The open row moves up to sit right below the last closed one: with p = 2, rows 0 and 1 are
    // closed and this one takes position 2, at kTopo + 52.
    lbLinhas.last()->setGeometry(12, kTopo + p * kLinha, 70, 21);
    moFaixaInicial.last()->move(84, kTopo + p * kLinha);
    recalculaInicios();
}

QList<double> TfvdConfigIntervalos::finais() const {
    QList<double> r;
    for (int i = 0; i < TrackBar1->value(); ++i) {
        const TvdMoney* m = moFaixaFinal.at(i);
        // An empty limit becomes -1 so that it differs from a typed 0; recalculaInicios skips
        // negative values.
        r << (m->text().trimmed().isEmpty() ? -1.0 : m->GetValor());
    }
    return r;
}

void TfvdConfigIntervalos::recalculaInicios() {
    const QList<double> f = finais();
    const double passo = PassoFaixas(m_tipoNumero);
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f.at(i) < 0) continue;
        // The last closed range feeds the open row, not the next index. With limits 10 and 20 and
        // a step of 1, the first start field gets 11 and the open row gets 21.
        TvdMoney* proximo = i + 1 < f.size() ? moFaixaInicial.at(i) : moFaixaInicial.last();
        proximo->SetValor(f.at(i) + passo);
    }
}

void TfvdConfigIntervalos::btConfirmarClick() {
    const QList<double> f = finais();
    const TChecagemFaixas c = ChecaFinaisFaixas(f, m_titulo, m_tipoNumero);
    if (!c.valido) {
        // A negative foco means the refusal points at no particular field. Returning here keeps
        // the dialog open with nothing saved.
        if (c.foco >= 0) moFaixaFinal.at(c.foco)->setFocus();
        MensagemErro(c.mensagem);
        return;
    }
    GravaFaixas(m_conexao, m_tipo, f, m_tipoNumero, m_sufixo);
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
