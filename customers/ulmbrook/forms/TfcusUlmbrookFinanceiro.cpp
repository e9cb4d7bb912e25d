/*
 * Lists the cooperative's financial entries in one grid that two tab buttons share. The selected
 * button's tag gives the account type, and TipoConta passes it to the query, the captions, the
 * filter, the entry form and the listing. The filter lives in the base's period plus m_conta and
 * m_entidade: PeriodoPadrao loads it from the saved row, AplicaFiltro replaces it and LimpaFiltro
 * empties it. AtualizaDados then opens the query with these values and rebuilds the filter bar.
 * Imported rows are stopped in the wrapped edit and delete handlers.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookFinanceiro.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookCadFinanceiroIAE.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/util/FormHelpers.h"

#include <QSqlQuery>

namespace {
// The entity column, retitled per tab.
constexpr int kColunaEntidade = 6;
}  // namespace

TfcusUlmbrookFinanceiro::TfcusUlmbrookFinanceiro(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookFinanceiro"));
    setWindowTitle(QStringLiteral("Lançamentos"));
    resize(1000, 600);
    pnBotoes->vdAutoSpacing = false;
    pnBotoes->vdSpacing = 4;
    pnBotoes->vdMargin = 100;
    Botao1->setText(QStringLiteral("Despesas"));
    // The tag is what TipoConta reads: 1 means revenues, and everything else means expenses.
    Botao1->SetTag(0);
    Botao1->resize(110, 36);
    btReceitas = new TvdBitBtn(pnBotoes);
    btReceitas->setObjectName(QStringLiteral("btReceitas"));
    btReceitas->setText(QStringLiteral("Receitas"));
    btReceitas->SetTag(1);
    btReceitas->resize(110, 36);
    btReceitas->vdTabSheet = Botao1->vdTabSheet;  // both tabs list in the same grid
    configuraGrade();
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spFiltro, spVisualizar}) GuardaDisponibilidade(b);
    // The import's entries stay as the cooperative sent them: checked after the base's empty-list check.
    auto editar = spEditar->OnClick;
    // The handler the base installed is copied first and called from the new one, so its own
    // checks still run. The exception stops the action before an entry form can open for an
    // imported row, and PodeMudarLinha has already shown the message.
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        if (!PodeMudarLinha(QLatin1Char('A'))) throw EAbortSilencioso();
    };
    auto excluir = spExcluir->OnClick;
    // Same wrapping as for editing, but with 'E', which selects the message about deleting.
    spExcluir->OnClick = [this, excluir] {
        if (excluir) excluir();
        if (!PodeMudarLinha(QLatin1Char('E'))) throw EAbortSilencioso();
    };
    // the listing prints the tab's accounts
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        // The cast gives null for a form of another class, which is then left as it is. The type
        // is set right after creation because the listing builds its lookups from it when shown.
        if (auto* listagem = qobject_cast<TfcusUlmbrookFiltroRelFinanceiro*>(f)) listagem->SetTipoConta(TipoConta());
    };
}

// Replaces the base's grid and defines its columns. Their order matters: counting from 0,
// nmEntidade is the seventh column, index 6, which is kColunaEntidade. A column inserted before it
// requires a new value there, or AtualizaDados will retitle the wrong one.
void TfcusUlmbrookFinanceiro::configuraGrade() {
    TvdDBGrid* g = TrocaGradeDados(QStringLiteral("gridDados"));
    auto coluna = [g](const char* campo, const QString& titulo, int largura, Qt::Alignment a = Qt::AlignLeft,
                      const QString& formato = {}) -> TvdColumn& {
        TvdColumn& c = g->AddColumn(QString::fromLatin1(campo), titulo, largura);
        c.Alignment = a;
        c.vdDisplayFormat = formato;
        return c;
    };
    coluna("dtLancamento", QStringLiteral("Data"), 85, Qt::AlignHCenter);
    coluna("nmConta", QStringLiteral("Conta Financeira"), 170);
    coluna("nmProduto", QStringLiteral("Produto"), 200);
    coluna("ValorTotal", QStringLiteral("Valor Total (R$)"), 110, Qt::AlignRight, QStringLiteral("#,0.00"));
    coluna("Quantidade", QStringLiteral("Quantidade"), 90, Qt::AlignRight, QStringLiteral("#,0.00"));
    coluna("Volume", QStringLiteral("Volume"), 70, Qt::AlignRight, QStringLiteral("#,0"));
    coluna("nmEntidade", QStringLiteral("Fornecedor"), 180);
    coluna("nuNota", QStringLiteral("Número Nota"), 90);
    coluna("nuSerie", QStringLiteral("Série"), 50);
    coluna("Obs", QStringLiteral("Observação"), 200);
    coluna("flImportaUlmbrook", QString(), 10).Visible = false;
    // Every cell of an imported entry in the import colour.
    g->OnCorTexto = [this](int linha, QColor& cor) {
        // The field is looked up by name for every cell drawn; if the query lacks it the index is
        // negative and the colour stays as it was.
        const int i = qyDados->IndiceCampo(QStringLiteral("flImportaUlmbrook"));
        if (i >= 0 && qyDados->Valor(linha, i).toString().trimmed() == QLatin1String("S")) cor = CorTColor(5531122);
    };
    LigaColunasGrade(g, [](int) {});
}

// The cast is unchecked and relies on configuraGrade having put a TvdDBGrid in the base's place
// for the grid.
TvdDBGrid* TfcusUlmbrookFinanceiro::Grade() const { return static_cast<TvdDBGrid*>(gridDados); }

// With no button selected the answer is 'D', so callers get a valid type even before a tab is
// chosen.
QChar TfcusUlmbrookFinanceiro::TipoConta() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    return b && b->Tag() == 1 ? QLatin1Char('R') : QLatin1Char('D');
}

void TfcusUlmbrookFinanceiro::FormCreate() {
    TfvdFormCadGrid2ListBase2002::FormCreate();
    CarregaBitmapsBotao(Botao1, QStringLiteral("LANC_FIN_SAIDA_UP"), QStringLiteral("LANC_FIN_SAIDA_OVER"),
                        QStringLiteral("LANC_FIN_SAIDA_DOWN"));
    CarregaBitmapsBotao(btReceitas, QStringLiteral("LANC_FIN_ENTRADA_UP"), QStringLiteral("LANC_FIN_ENTRADA_OVER"),
                        QStringLiteral("LANC_FIN_ENTRADA_DOWN"));
    PeriodoPadrao();
}

// The two tabs are the whole menu: no tree at the left.
void TfcusUlmbrookFinanceiro::CarregaItens() { ListEsq->hide(); }

// Calls TfvdFormCadGridListBase2002 directly, unlike the other overrides, so any layout step of
// the nearer base is skipped. The tree is hidden again afterwards in case the layout showed it.
void TfcusUlmbrookFinanceiro::DispoeControles() {
    TfvdFormCadGridListBase2002::DispoeControles();
    if (ListEsq) ListEsq->hide();
}

// A positive number of days wins over the saved dates: "30" sets a period of 30 days and ignores
// both dates, while an empty text, "0" or "abc" falls back to them. SetPeriodo takes the final
// date before the initial one.
void TfcusUlmbrookFinanceiro::tomaFiltro(const TFiltroFinanceiroUlmbrook& f) {
    bool ok = false;
    const int dias = f.dias.toInt(&ok);
    if (ok && dias > 0) SetPeriodo(f.dias, {}, {});
    else SetPeriodo(QString(), f.final, f.inicial);
    m_conta = f.conta;
    m_entidade = f.entidade;
}

// The base's default period comes first and the saved filter then replaces it. Without a
// connection that default stands, and the account and entity keep their values.
void TfcusUlmbrookFinanceiro::PeriodoPadrao() {
    TfvdFormCadGrid2ListBase2002::PeriodoPadrao();
    TvdConnection* c = qyDados->Connection();
    if (!c) return;
    tomaFiltro(GaranteFiltroFinanceiroUlmbrook(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario()));
}

// Refreshes everything that depends on the tab or the filter. The period has to be settled before
// the query is opened, because CopiaInicial and CopiaFinal are read at that point; the filter bar
// comes last.
void TfcusUlmbrookFinanceiro::AtualizaDados() {
    TCursorEspera espera;
    const bool despesa = TipoConta() == QLatin1Char('D');
    lbTitulo->setText(Traduz(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas")));
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    // An account or an entity chosen lists every date unless a period was chosen too.
    if (!m_conta.isEmpty() || !m_entidade.isEmpty()) SetDiasFiltro(0);
    GuardaPeriodo();
    spFiltro->SetvdFormName(QStringLiteral("fcusUlmbrookFiltroFinanceiro"));
    spVisualizar->SetvdFormName(QStringLiteral("fcusUlmbrookFiltroRelFinanceiro"));
    SetFormularioCadastro(QStringLiteral("fcusUlmbrookCadFinanceiroIAE"));
    // The size check keeps the index within the grid's columns should there be fewer than seven.
    if (kColunaEntidade < Grade()->Columns().size())
        Grade()->Columns()[kColunaEntidade].Title = Traduz(despesa ? QStringLiteral("Fornecedor") : QStringLiteral("Comprador"));
    SetTituloTela(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
    // The empty argument is the order: unlike the listing, this screen does not ask for one of its
    // own.
    AbreLancamentosFinanceiros(*qyDados, QString(TipoConta()), m_conta, {}, CopiaInicial(), CopiaFinal(), QStringLiteral("T"),
                               m_entidade);
    Grade()->AplicaColunas();
    // Selects the first row so that the row buttons have a current entry; an empty list is left
    // without a selection.
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
    const QString texto = MontaTextoFiltro();
    // The caption decides whether a filter counts as active, so a new filter criterion must also
    // add its part in MontaTextoFiltro or the bar will stay hidden for it.
    if (texto.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(false);
    } else {
        vdLabelFiltro->setText(QStringLiteral("  ") + texto);
        vdLabelFiltro->adjustSize();
        MarcaFiltroAtivo();
        MostraFiltro(true);
    }
}

// Joins only the parts in use. On the expenses tab, an account named A and an entity named B
// without a period give "Conta Financeira: A   -   Fornecedor: B".
QString TfcusUlmbrookFinanceiro::MontaTextoFiltro() {
    QStringList partes;
    QString periodo;
    PegaTextoFiltro(periodo);
    if (!periodo.trimmed().isEmpty()) partes << periodo.trimmed();
    TvdConnection* c = qyDados->Connection();
    // Returns the first column of the first row, or an empty text without a connection or a
    // matching row. The label is still added then, so the filter shows as active even if the name
    // is not found.
    const auto nome = [c](const QString& sql) {
        if (!c) return QString();
        QSqlQuery q = c->Executa(sql, QStringLiteral("MontaTextoFiltro"));
        return q.next() ? q.value(0).toString().trimmed() : QString();
    };
    if (!m_conta.isEmpty())
        partes << Traduz(QStringLiteral("Conta Financeira")) + QStringLiteral(": ") +
                      nome(QStringLiteral("SELECT nmConta FROM ecusUlmbrookConta WHERE cdConta = ") + TmrCustomSQL::CodigoSQL(m_conta));
    if (!m_entidade.isEmpty())
        partes << Traduz(TipoConta() == QLatin1Char('D') ? QStringLiteral("Fornecedor") : QStringLiteral("Comprador")) +
                      QStringLiteral(": ") +
                      nome(QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = ") + TmrCustomSQL::CodigoSQL(m_entidade));
    return partes.join(QStringLiteral("   -   "));
}

// A period of the saved filter (its days or its dates) is the filter; the quick periods are not.
bool TfcusUlmbrookFinanceiro::TemFiltro() { return DataInicial().isValid() || DataFinal().isValid(); }

// Only the exact value "S" blocks the row; an empty value, as with no current row, lets it pass.
// The mode does not affect the decision, only the message: 'E' for deleting, any other for
// altering.
bool TfcusUlmbrookFinanceiro::PodeMudarLinha(QChar modo) {
    if (ChaveLinhaAtual(QStringLiteral("flImportaUlmbrook")) != QLatin1String("S")) return true;
    MensagemErro(Traduz(modo == QLatin1Char('E') ? kMsgExcluirImportadoUlmbrook : kMsgAlterarImportadoUlmbrook));
    return false;
}

void TfcusUlmbrookFinanceiro::PreparaFiltro(QObject* sender, QWidget* formFiltro) {
    TfvdFormCadGrid2ListBase2002::PreparaFiltro(sender, formFiltro);
    // Gives the filter form the tab's type, so that it offers the accounts and the entity caption
    // of the list being filtered.
    if (auto* filtro = qobject_cast<TfcusUlmbrookFiltroFinanceiro*>(formFiltro)) filtro->SetTipoConta(TipoConta());
}

// After OK the old days, account and entity are dropped before the new filter is taken from the
// form's own query row, so nothing of the previous filter lingers. Any other result leaves the
// list and its filter untouched.
void TfcusUlmbrookFinanceiro::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    if (resultado != mrOk) return;
    auto* filtro = qobject_cast<TfcusUlmbrookFiltroFinanceiro*>(formFiltro);
    if (!filtro) return;
    SetDiasFiltro(0);
    m_conta.clear();
    m_entidade.clear();
    tomaFiltro(FiltroFinanceiroDaLinha(*filtro->qyFiltro));
    AtualizaDados();
}

// Prepares the cooperative's entry form; any other form goes to the base. PreparaTela must come
// last, as it works with the type, mode, data source and connection set before it.
void TfcusUlmbrookFinanceiro::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfcusUlmbrookCadFinanceiroIAE*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    cad->SetTipoConta(TipoConta());
    const int linha = gridDados->currentIndex().row();
    // Except when inserting, the query is moved to the row selected in the grid, so the form opens
    // on that entry. With no selection the row is -1 and the query stays where it is.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
}

// The fields and the saved row are emptied before the base's part, so a refresh started there
// cannot bring the old account or entity back.
void TfcusUlmbrookFinanceiro::LimpaFiltro() {
    m_conta.clear();
    m_entidade.clear();
    if (TvdConnection* c = qyDados->Connection())
        LimpaFiltroFinanceiroUlmbrook(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
}
