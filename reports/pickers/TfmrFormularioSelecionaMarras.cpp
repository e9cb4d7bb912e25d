/*
 * Adapts the two-list picker to gilts. The constructor adds a notice box above the lists and the
 * grid's columns, while the overrides name the tables, open the available rows and send all of
 * them at once. The wording follows the farm's own terms, so aplicaTermos runs last, when the
 * labels it fills exist.
 */
#include "reports/pickers/TfmrFormularioSelecionaMarras.h"

#include "core/app/GlobaisGranja.h"
#include "core/text/Traduz.h"
#include "data/reports/mrSQLListasAnimais.h"
#include "data/reports/mrSQLSelecaoMarras.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"

#include <QLabel>

namespace {
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8;
constexpr int kAlturaAviso = 62;
constexpr int kAltura = 500;

// A blank term in the farm's settings falls back to the built-in word, so no title is left without
// its noun.
QString plural() {
    const QString p = ContextoGranja.Termo(1).plural.trimmed();
    return p.isEmpty() ? QStringLiteral("Marrãs") : p;
}
QString singular() {
    const QString s = ContextoGranja.TermoMarra().trimmed();
    return s.isEmpty() ? QStringLiteral("Marrã") : s;
}
}  // namespace

TfmrFormularioSelecionaMarras::TfmrFormularioSelecionaMarras(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("fmrFormularioSelecionaMarras"));
    QWidget* p = vdPanel1;
    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    lbTexto = new QLabel(gbAtencao);
    lbTexto->setObjectName(QStringLiteral("lbTexto"));
    lbTexto->setWordWrap(true);
    lbTexto->setGeometry(10, 18, 580, kAlturaAviso - 22);
    Grid1->AddColumn(QStringLiteral("ID1"), Traduz(QStringLiteral("Matriz")), 130);
    Grid1->AddColumn(QStringLiteral("Dias"), Traduz(QStringLiteral("Dias vazia")), 70);
    Grid1->AddColumn(QStringLiteral("Selecionada"), QStringLiteral(">"), 24);
    resize(620, kAltura);
    gbAtencao->setGeometry(10, kTopo, 600, kAlturaAviso);
    // The lists take the height that remains above a 50 pixel strip at the bottom. If kTopo were
    // 60, they would start at 128 and be 322 high, ending at 450 of the 500.
    PosicionaListas(kTopo + kAlturaAviso + 6, kAltura - kTopo - kAlturaAviso - 6 - 50);
    aplicaTermos();
}

void TfmrFormularioSelecionaMarras::aplicaTermos() {
    // the farm's own word for its gilts
    const QString termo = plural();
    setWindowTitle(Traduz(termo));
    if (stOperacaoTela) stOperacaoTela->setText(windowTitle());
    pnEntradaTitulo->setText(Traduz(QStringLiteral("%p disponíveis").replace(QStringLiteral("%p"), termo)));
    pnSelecionadas->setText(Traduz(QStringLiteral("%p selecionadas").replace(QStringLiteral("%p"), termo)));
    const QString marra = singular().toLower();
    // The term replaces both marks before the text reaches Traduz. The second argument is built
    // from the object name, which the constructor must therefore set before it calls aplicaTermos.
    lbTexto->setText(Traduz(QStringLiteral("A contagem de dias vazia é feita considerando a idade estipulada na meta para a primeira cobertura "
                                           "da %p. Cada dia que passa dessa meta é contado como um dia em que a %p está vazia.")
                                .replace(QStringLiteral("%p"), marra),
                            objectName() + QStringLiteral("_LBTEXTO")));
}

// The same gilt is keyed by cdMatriz in the source table and by cdMarra in the selection table, so
// the two code columns must not be interchanged.
void TfmrFormularioSelecionaMarras::ConfiguraTabelas() {
    SetTabelaOrigem(QStringLiteral("emrMatriz"));
    SetTabelaSelecao(QStringLiteral("emrGrupoFormularioMarra"));
    SetCampoCodigo(QStringLiteral("cdMatriz"));
    SetCampoDescricao(QStringLiteral("ID1"));
    SetCampoCodigoSelecao(QStringLiteral("cdMarra"));
    SetCampoDescricaoSelecao(QStringLiteral("Marra"));
    SetLimiteSelecao(0);
}

void TfmrFormularioSelecionaMarras::CarregaDisponiveis(TvdQuery& query) { TmrSQLSelecaoMarras::AbreSelecaoMarrasFormulario(query); }

// Inserts through the auxiliary query and reloads nothing here.
void TfmrFormularioSelecionaMarras::EnviaTodos() { TmrSQLListasAnimais::InsereMarrasGrupoFormulario(qyAux); }
