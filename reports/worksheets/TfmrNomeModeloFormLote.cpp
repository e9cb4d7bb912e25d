/*
 * Builds a small dialog around one model name: the constructor places a label and an edit side by
 * side, shifted down by AlturaFaixa, and fills the edit with the name passed in, and Nome() reads
 * back what the edit holds at that moment. Nothing is renamed here; the caller has to apply the
 * result.
 */
#include "reports/worksheets/TfmrNomeModeloFormLote.h"

#include "core/text/Traduz.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"

TfmrNomeModeloFormLote::TfmrNomeModeloFormLote(const QString& nome, QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fmrNomeModeloFormLote"));
    const QString titulo = Traduz(QStringLiteral("Mudar o nome do modelo"));
    setWindowTitle(titulo);
    if (stOperacaoTela) stOperacaoTela->setText(titulo);
    // Without the base form's panel the controls are placed straight on the form.
    QWidget* p = vdPanel1 ? static_cast<QWidget*>(vdPanel1) : this;
    constexpr int esquerda = 20, topo = 20, largura = 150, larguraEdicao = 200;
    stNome = new TvdStaticText(Traduz(QStringLiteral("Nome do modelo")), p);
    stNome->setObjectName(QStringLiteral("stNome"));
    stNome->setFrameShape(QFrame::Panel);
    stNome->setFrameShadow(QFrame::Sunken);
    stNome->setGeometry(esquerda, AlturaFaixa + topo, largura, 21);
    edNome = new TvdEdit(p);
    edNome->setObjectName(QStringLiteral("edNome"));
    edNome->setGeometry(esquerda + largura + 1, AlturaFaixa + topo, larguraEdicao, 21);
    edNome->setText(nome);
    stNome->SetFocusControl(edNome);
    resize(larguraEdicao + 2 * esquerda + largura + 40, 140);
}

QString TfmrNomeModeloFormLote::Nome() const { return edNome->text(); }
