/*
 * Runs the financial entries screen, where expenses, income and the pending group share one list
 * query and Tipo turns the pressed button into S, E or M. The saved filter row of the company and
 * user is read into m_filtro, GuardaPeriodo works out the effective dates, and AtualizaDados
 * dresses the buttons for the group and loads the rows. TfmrFinanceiro adds the debt in kg, the
 * note and entity filters and the pending group. Each pending load leaves a number in m_carga that
 * descartaCarga has to release before the next load and on closing.
 */
#include "finance/TfmrFinanceiro.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/herd/mrCustomSQL.h"
#include "core/app/GlobaisGranja.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/ControleTraducao.h"
#include "finance/FiltroMovFinanceira.h"
#include "finance/PendenciasFinanceiras.h"
#include "finance/TfmrCadFinanceiroIAE.h"
#include "finance/TfmrCadFinanceiroPagarIAE.h"
#include "finance/TfmrFiltroMovFinanceira.h"
#include "finance/TfmrFiltroRelMovFinanceira.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/FiltroUmValor.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QSqlQuery>
#include <memory>

namespace {

const QString kHintPagar = QStringLiteral("Clique aqui para confirmar/reprogramar o pagamento do registro selecionado (ALT + C)");
const QString kHintReceber = QStringLiteral("Clique aqui para confirmar/reprogramar o recebimento do registro selecionado (ALT + C)");

// A 14 pixel colour square for the legend, owned by pai.
QLabel* Amostra(QWidget* pai, const char* nome, const QColor& cor) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #808080;").arg(cor.name()));
    return l;
}

}  // namespace

TfvdFinanceiro::TfvdFinanceiro(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fvdFinanceiro"));
    setWindowTitle(QStringLiteral("Lançamentos financeiros"));
    resize(1000, 600);
    pnBotoes->vdAutoSpacing = false;  // two groups side by side, not at the two ends
    pnBotoes->vdSpacing = 4;
    Botao1->setText(QStringLiteral("Despesas"));
    // The tags are what Tipo reads: 0 gives S, 1 gives E and 2 gives M.
    Botao1->SetTag(0);
    Botao1->resize(110, 36);
    btReceitas = new TvdBitBtn(pnBotoes);
    btReceitas->setObjectName(QStringLiteral("btReceitas"));
    btReceitas->setText(QStringLiteral("Receitas"));
    btReceitas->SetTag(1);
    btReceitas->resize(110, 36);
    btReceitas->vdTabSheet = Botao1->vdTabSheet;  // both groups list in the same grid
    btPendencias = new TvdBitBtn(pnBotoes);
    btPendencias->setObjectName(QStringLiteral("btPendencias"));
    btPendencias->setText(QStringLiteral("Pendências do manejo"));
    btPendencias->SetTag(2);
    btPendencias->resize(150, 36);
    btPendencias->vdTabSheet = Botao1->vdTabSheet;
    // Hidden on the shared screen; TfmrFinanceiro::FormCreate decides whether to show it.
    btPendencias->hide();
    criaControles();
    configuraGrade();
}

void TfvdFinanceiro::criaControles() {
    auto novo = [this](const char* nome, const QString& caption) {
        auto* b = new TvdBitBtn(vdPanel2);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(caption);
        b->setFixedSize(22, 22);
        return b;
    };
    spPagar = novo("spPagar", QStringLiteral("$"));
    spFichaNota = novo("spFichaNota", QStringLiteral("N"));
    // The buttons sit 24 pixels apart: slot 6 starts at x 144 and slot 7 at 168, in a panel 192
    // pixels wide.
    vdPanel2->resize(8 * 24, 22);
    spPagar->move(6 * 24, 0);
    spFichaNota->move(7 * 24, 0);
    spPagar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        // In the pending group the form receives its record from spPagarClickPendencia, not from
        // the list query.
        if (!GrupoFinanceiro()) return;
        auto* pagar = qobject_cast<TfvdCadFinanceiroPagarIAE*>(f);
        if (!pagar) return;
        const int linha = gridDados->currentIndex().row();
        // The form works on the query's current record, so the query is first moved to the row
        // selected in the grid.
        if (linha >= 0) qyDados->MoveTo(linha);
        pagar->SetOperacao(QLatin1Char('A'));
        pagar->SetTipo(Tipo());
        pagar->dsDadosCad = qyDados;
        pagar->SetConexao(qyDados->Connection());
        pagar->PreparaTela();
    };
    spPagar->vdEventos.vdOnAfterCloseForm = [this](QObject*, QWidget*, int) {
        repaint();
        // The key is taken before the query is reopened, because reopening loses the row. The same
        // entry is then looked up again, and the pay button is refreshed since the entry's
        // situation may have changed.
        const QString chave = ChaveLinhaAtual(QStringLiteral("cdMovFinanceira"));
        AbreDados();
        Grade()->AplicaColunas();
        LocalizaLinha(QStringLiteral("cdMovFinanceira"), chave);
        AtualizaBotaoPagar();
    };
    spVisualizar->OnClick = nullptr;  // the listing has a period of its own: it opens on an empty list too
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        if (!GrupoFinanceiro()) return;
        if (auto* rel = qobject_cast<TfvdFiltroRelMovFinanceira*>(f)) rel->DefineOperacao(Tipo());
    };
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spPagar, spFiltro, spVisualizar, spFichaNota}) GuardaDisponibilidade(b);
    // The note guard runs after the base's empty-list check.
    auto editar = spEditar->OnClick;
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        // The exception ends the click here; VerificaNota has already told the user why.
        if (!VerificaNota(QLatin1Char('A'))) throw EAbortSilencioso();
    };
    auto excluir = spExcluir->OnClick;
    spExcluir->OnClick = [this, excluir] {
        if (excluir) excluir();
        if (!VerificaNota(QLatin1Char('E'))) throw EAbortSilencioso();
    };

    // A button of zero size that exists for its Alt key: it gives spPagar the shortcut named in
    // its hint. The letter is C for the financial groups and R for the pending one.
    btPagarInvisivel = new TvdSpeedButton(vdPanel1);
    btPagarInvisivel->setObjectName(QStringLiteral("btPagarInvisivel"));
    btPagarInvisivel->setText(QStringLiteral("&C"));
    btPagarInvisivel->setFixedSize(0, 0);
    btPagarInvisivel->OnClick = [this] { btPagarInvisivelClick(); };

    // "Futuras": the entries from tomorrow on.
    btFuturas = new TvdBitBtn(pnBarFiltro);
    btFuturas->setObjectName(QStringLiteral("btFuturas"));
    btFuturas->setText(QStringLiteral("Futuras"));
    btFuturas->SetTag(kDiasFuturas);
    btFuturas->setCheckable(true);
    // Exclusive with the other checkable period buttons on the same bar, so pressing one releases
    // the rest.
    btFuturas->setAutoExclusive(true);
    btFuturas->setFixedSize(66, 22);
    btFuturas->move(6 * 70, 1);
    btFuturas->OnClick = [this] { PressionaPeriodo(btFuturas); };
    // The bar is widened to seven slots of 70 pixels, 490 in all, as the new button starts at 420.
    // The panel around it gets 50 more.
    pnBarFiltro->resize(7 * 70, pnBarFiltro->height());
    pnFiltroBottom->resize(50 + 7 * 70, pnFiltroBottom->height());

    pnLegenda = new TvdPanel(vdPanel1);
    pnLegenda->setObjectName(QStringLiteral("pnLegenda"));
    pnLegenda->BevelOuter = bvNone;
    pnLegenda->resize(185, 348);
    // The sample and the label come in as references to pointers, so each call fills the two
    // members named in it.
    auto legenda = [this](QLabel*& amostra, TvdLabel*& rotulo, const char* nA, const char* nR, const QColor& cor, int y) {
        amostra = Amostra(pnLegenda, nA, cor);
        amostra->move(4, y + 2);
        rotulo = new TvdLabel(QString(), pnLegenda);
        rotulo->setObjectName(QString::fromLatin1(nR));
        rotulo->setGeometry(24, y, 160, 36);
        rotulo->setWordWrap(true);
        rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    legenda(shPreto, lbPreto, "shPreto", "lbPreto", Qt::black, 0);
    legenda(shAzul, lbAzul, "shAzul", "lbAzul", Qt::blue, 40);
    legenda(shVermelho, lbVermelho, "shVermelho", "lbVermelho", Qt::red, 80);
    lbImportante = new TvdLabel(QStringLiteral("IMPORTANTE"), pnLegenda);
    lbImportante->setObjectName(QStringLiteral("lbImportante"));
    QFont f = lbImportante->font();
    f.setBold(true);
    lbImportante->setFont(f);
    lbImportante->setGeometry(4, 140, 170, 18);
    lbNotaGeral = new TvdLabel(QString(), pnLegenda);
    lbNotaGeral->setObjectName(QStringLiteral("lbNotaGeral"));
    lbNotaGeral->setWordWrap(true);
    lbNotaGeral->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNotaGeral->setGeometry(4, 162, 176, 180);
    pnLegenda->hide();
}

// The grid is a data grid of the screen's own, in the page the base made for it.
void TfvdFinanceiro::configuraGrade() {
    TvdDBGrid* g = TrocaGradeDados(QStringLiteral("gridDados"));
    auto coluna = [g](const char* campo, const QString& titulo, int largura, Qt::Alignment a = Qt::AlignLeft,
                      const QString& formato = {}) {
        TvdColumn& c = g->AddColumn(QString::fromLatin1(campo), titulo, largura);
        c.Alignment = a;
        c.vdDisplayFormat = formato;
    };
    coluna("Flag", QStringLiteral("*"), 10);
    coluna("dtMovimento", QStringLiteral("Data"), 85, Qt::AlignHCenter);
    coluna("TipoMovimentacao", QStringLiteral("Origem"), 150);
    coluna("vlMovimento", QStringLiteral("Valor (R$)"), 85, Qt::AlignRight, QStringLiteral("#,###,##0.00"));
    // This runs inside the base constructor, where an override in TfmrFinanceiro is not reached
    // yet. The swine constructor therefore clears the columns and adds them again with the debt in
    // kg.
    if (Suino()) coluna("DividaKgAux", QStringLiteral("Dívida (Kg)"), 80, Qt::AlignRight);
    coluna("nmEntidade", QStringLiteral("Fornecedor *"), 200);
    coluna("Obs", QStringLiteral("Observação"), 200);
    g->OnCorTexto = [this](int linha, QColor& cor) {
        const int s = qyDados->IndiceCampo(QStringLiteral("flSituacao")), d = qyDados->IndiceCampo(QStringLiteral("dtMovimento"));
        // The query is shared with the pending group, whose rows may lack these fields; such rows
        // keep their default colour.
        if (s < 0 || d < 0 || !GrupoFinanceiro()) return;
        // Overdue is judged against the program's own date, not the computer's clock directly. The
        // colours must match the legend built in criaControles.
        switch (CorLinhaFinanceiro(qyDados->Valor(linha, s).toString(), qyDados->Valor(linha, d).toDate(), HojePrograma())) {
        case TCorLinhaFinanceiro::Atrasada: cor = Qt::red; break;
        case TCorLinhaFinanceiro::EmAberto: cor = Qt::blue; break;
        case TCorLinhaFinanceiro::Normal: break;
        }
    };
    LigaColunasGrade(g, [this](int i) { gridDadosTitleClick(i); });
    // Errors while following the row are of no consequence to the user.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        try {
            AtualizaBotaoPagar();
        } catch (...) {
        }
    });
}

// The cast holds because configuraGrade has replaced the base's grid with a TvdDBGrid.
TvdDBGrid* TfvdFinanceiro::Grade() const { return static_cast<TvdDBGrid*>(gridDados); }

QString TfvdFinanceiro::Tipo() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    // No button pressed counts as tag 0, so the screen falls back to expenses.
    const int tag = b ? b->Tag() : 0;
    return tag == 1 ? QStringLiteral("E") : tag == 2 ? QStringLiteral("M") : QStringLiteral("S");
}

// Anything but the pending group is financial, including the moment before a button is chosen.
bool TfvdFinanceiro::GrupoFinanceiro() const { return Tipo() != QLatin1String("M"); }

void TfvdFinanceiro::FormCreate() {
    TfvdFormCadGrid2ListBase2002::FormCreate();
    CarregaBitmapsBotao(spPagar, QStringLiteral("BT_PAGAR_UP"), QStringLiteral("BT_PAGAR_OVER"), QStringLiteral("BT_PAGAR_DOWN"));
    CarregaBitmapsBotao(Botao1, QStringLiteral("LANC_FIN_SAIDA_UP"), QStringLiteral("LANC_FIN_SAIDA_OVER"),
                        QStringLiteral("LANC_FIN_SAIDA_DOWN"));
    CarregaBitmapsBotao(btReceitas, QStringLiteral("LANC_FIN_ENTRADA_UP"), QStringLiteral("LANC_FIN_ENTRADA_OVER"),
                        QStringLiteral("LANC_FIN_ENTRADA_DOWN"));
    CarregaBitmapsBotao(spFichaNota, QStringLiteral("REL_NOTA_UP"), QStringLiteral("REL_NOTA_OVER"), QStringLiteral("REL_NOTA_DOWN"));
    CarregaBitmapsBotao(btFuturas, QStringLiteral("FUNDO_BOTAO_FILTRO"), QStringLiteral("FUNDO_BOTAO_FILTRO"),
                        QStringLiteral("FUNDO_BOTAO_FILTRO"));
    if (Suino())
        CarregaBitmapsBotao(btPendencias, QStringLiteral("LANC_FIN_PENDENTE_UP"), QStringLiteral("LANC_FIN_PENDENTE_OVER"),
                            QStringLiteral("LANC_FIN_PENDENTE_DOWN"));
    // Fills m_filtro and the period here, so that a saved filter is in place when a group is
    // listed.
    PeriodoPadrao();
}

void TfvdFinanceiro::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    if (TvdBitBtn* b = pnBotoes->GetSelecionado()) SelecionaBotao(b);
}

void TfvdFinanceiro::PosicionaTela() {
    TfvdFormCadGrid2ListBase2002::PosicionaTela();
    pnLegenda->move(15, pnLegenda->y());
    pnLegenda->hide();
    ListEsq->resize(ListEsq->width(), ListEsq->height() + 100);
}

void TfvdFinanceiro::DispoeControles() {
    TfvdFormCadGrid2ListBase2002::DispoeControles();
    // The base may lay out the screen before criaControles has made the legend.
    if (!pnLegenda) return;
    pnLegenda->move(15, 30);
}

// Centres the title and shifts it 45 pixels right: a 200 pixel title on a 1000 pixel panel starts
// at 400 + 45 = 445.
int TfvdFinanceiro::PosicaoTitulo() { return (vdPanel1->width() - lbTitulo->width()) / 2 + 45; }

void TfvdFinanceiro::CarregaItens() {
    // The financial groups have a single list, so the tree stays hidden, though it still receives
    // its one entry.
    ListEsq->hide();
    if (!GrupoFinanceiro()) return;
    QTreeWidgetItem* grupo = ListEsq->AdicionaItem(nullptr, Traduz(QStringLiteral("Lançamentos")), 2, 2, {});
    if (grupo)
        ListEsq->AdicionaItem(grupo, Tipo() == QLatin1String("E") ? QStringLiteral("Receitas") : QStringLiteral("Despesas"), 0, 0,
                              QStringLiteral("TabSheet1#1"));
}

// ---- the saved filter and the period ---------------------------------------------------------------

void TfvdFinanceiro::PeriodoPadrao() {
    TfvdFormCadGrid2ListBase2002::PeriodoPadrao();
    // The entity picked by clicking the column title is not part of the saved filter, so it is
    // dropped with the rest.
    m_cdEntidade.clear();
    TvdQuery linha(qyDados->Connection());
    GaranteFiltroFinanceiro(linha, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    // The state is read from the row that GaranteFiltroFinanceiro leaves in linha; the program's
    // date is passed along for working out the period.
    m_filtro = EstadoDaLinhaFiltro(linha, HojePrograma());
    // The shared screen does not list by note, so a note code in the row must not linger in
    // m_filtro.
    if (!Suino()) m_filtro.cdNota.clear();
    // The end date goes before the start date in this call.
    SetPeriodo(QString(), m_filtro.fim, m_filtro.inicio);
}

void TfvdFinanceiro::LeFiltro(QWidget* formFiltro) {
    if (!GrupoFinanceiro()) return;
    // Zero means that no quick period button rules: the dates come from the dialog.
    SetDiasFiltro(0);
    TvdQuery linha(qyDados->Connection());
    AbreFiltroUsuario(linha, kTabelaFiltroMovFinanceira, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    // The dialog of the financial groups must not change the pending group's option, so the value
    // in memory survives the reload. The pending branch in TfmrFinanceiro::LeFiltro does take it
    // from the row.
    const bool fora = m_filtro.foraPendencia;
    m_filtro = EstadoDaLinhaFiltro(linha, HojePrograma());
    m_filtro.foraPendencia = fora;
    if (!Suino()) m_filtro.cdNota.clear();
    // The option marked in the dialog overrides the situation and overdue flags read from the row.
    if (auto* dialogo = qobject_cast<TfvdFiltroMovFinanceira*>(formFiltro))
        SituacaoDaOpcao(dialogo->Opcoes->ItemIndex(), m_filtro.flSituacao, m_filtro.flAtrasado);
    SetPeriodo(QString(), m_filtro.fim, m_filtro.inicio);
}

void TfvdFinanceiro::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    // Closing the dialog with anything but OK leaves m_filtro alone and does not list again.
    if (resultado != mrOk) return;
    // LeFiltro is overridden by the swine screen, so the filter is read in the way the current
    // group needs.
    LeFiltro(formFiltro);
    AtualizaDados();
}

void TfvdFinanceiro::PreparaFiltro(QObject* sender, QWidget* formFiltro) {
    TfvdFormCadGrid2ListBase2002::PreparaFiltro(sender, formFiltro);
    if (!GrupoFinanceiro()) return;
    if (auto* dialogo = qobject_cast<TfvdFiltroMovFinanceira*>(formFiltro)) dialogo->DefineOperacao(Tipo());
}

bool TfvdFinanceiro::TemFiltro() { return TfvdFormCadGrid2ListBase2002::TemFiltro(); }

// Works out m_inicioEfetivo and m_fimEfetivo from the filter, the quick period and the program's
// date. The loaders read these two and not DataInicial and DataFinal, so this has to run before a
// load; AtualizaDados sees to it.
void TfvdFinanceiro::GuardaPeriodo() {
    TfvdFormCadGrid2ListBase2002::GuardaPeriodo();
    PeriodoEfetivoFinanceiro(TemFiltro(), GetDiasFiltro(), DataInicial(), DataFinal(), HojePrograma(), m_inicioEfetivo,
                             m_fimEfetivo);
}

void TfvdFinanceiro::LimpaFiltro() {
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
    LimpaFiltroFinanceiro(*qyDados->Connection(), vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario(), Suino());
    // The loaders read m_filtro, so it is reset together with the saved filter; otherwise the next
    // listing would still use the old conditions.
    m_filtro = TEstadoFiltroFinanceiro{};
    m_cdEntidade.clear();
}

// ---- the list ------------------------------------------------------------------------------------

void TfvdFinanceiro::mostraLegenda(bool visivel) {
    pnLegenda->setVisible(visivel);
    if (!visivel) return;
    lbPreto->setText(Traduz(QStringLiteral("Contas quitadas")));
    lbAzul->setText(Traduz(QStringLiteral("Contas em aberto não atrasadas")));
    lbVermelho->setText(Traduz(QStringLiteral("Contas em aberto atrasadas")));
    lbNotaGeral->setText(Traduz(kTextoNotaGeralFinanceiro));
    // Shown one by one because the pending group's legend hides four of them.
    for (QWidget* w : std::initializer_list<QWidget*>{shPreto, shAzul, shVermelho, lbPreto, lbAzul, lbVermelho, lbImportante,
                                                      lbNotaGeral})
        w->show();
    // Restores the full height after the pending group has shrunk the legend to 70.
    pnLegenda->setGeometry(15, 30, pnLegenda->width(), 348);
    pnLegenda->raise();
}

void TfvdFinanceiro::AtualizaDados() {
    TCursorEspera espera;
    // Has to come before the load, which uses the effective dates it computes.
    GuardaPeriodo();
    spVisualizar->show();
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    // A fresh listing forgets the entity picked by the column title, and the loop below removes
    // the marks from the titles so that both agree.
    m_cdEntidade.clear();
    for (int i = 0; i < Grade()->Columns().size(); ++i) Grade()->SetOrdemColuna(i, false);
    if (GrupoFinanceiro()) {
        mostraLegenda(true);
        const QString tipo = Tipo();
        // The same column shows suppliers or customers, so its title follows the group; the
        // asterisk is kept in both.
        if (ColunaEntidade() < Grade()->Columns().size())
            Grade()->Columns()[ColunaEntidade()].Title = Traduz(NomeEntidadeFinanceiro(tipo)) + QStringLiteral(" *");
        spPagar->setToolTip(Traduz(tipo == QLatin1String("E") ? kHintReceber : kHintPagar));
        // Puts back the letter that the pending group changes to R.
        btPagarInvisivel->setText(QStringLiteral("&C"));
        // One prefix selects the whole family of forms: with "fmr" the listing button opens
        // fmrFiltroRelMovFinanceira.
        const QString p = PrefixoFormularios();
        SetFormularioCadastro(p + QStringLiteral("CadFinanceiroIAE"));
        spPagar->SetvdFormName(p + QStringLiteral("CadFinanceiroPagarIAE"));
        spFiltro->SetvdFormName(p + QStringLiteral("FiltroMovFinanceira"));
        spVisualizar->SetvdFormName(p + QStringLiteral("FiltroRelMovFinanceira"));
        spFichaNota->SetvdFormName(p + QStringLiteral("FiltroRelFichaNota"));
        spFiltro->show();
        spFichaNota->show();
        // Virtual: the swine version also filters by note and entity.
        CarregaMovimentos();
        if (Suino()) lbTituloTela->hide();
    }
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    MostraDescricaoFiltro(b ? b->Tag() : 0);
}

void TfvdFinanceiro::CarregaMovimentos() {
    // The shared screen lists without the entity and the note.
    mrSQLFirebird.SelectMovFinanceiraNota(*qyDados, m_filtro.cdConta, m_inicioEfetivo, m_fimEfetivo, {}, {}, Tipo(),
                                          m_filtro.flSituacao, m_filtro.flAtrasado, m_filtro.incluiNota);
    Grade()->AplicaColunas();
    // Selects the first row so that the buttons, which read the current row, have one to work on.
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
    // Called directly because an empty list selects no row and so sends no row change.
    AtualizaBotaoPagar();
}

void TfvdFinanceiro::MostraDescricaoFiltro(int tag) {
    // The pending group writes its own text in mostraFiltroPendencias.
    if (tag > 1) return;
    QStringList partes;
    if (const QString s = TextoSituacaoFinanceiro(m_filtro.flSituacao, m_filtro.flAtrasado); !s.isEmpty()) partes << s;
    TvdQuery q(qyDados->Connection());
    // The filter holds a code, so the name is looked up; a code with no matching account adds
    // nothing to the text.
    if (!m_filtro.cdConta.isEmpty()) {
        q.SQL() = QStringList{QStringLiteral("SELECT nmConta FROM evdConta WHERE cdConta = ") + TmrCustomSQL::CodigoSQL(m_filtro.cdConta)};
        q.Open();
        if (!q.IsEmpty()) partes << q.FindField(QStringLiteral("nmConta")).AsString().trimmed();
    }
    // The note appears in the text just where it also takes part in the listing.
    if (Suino() && !m_filtro.cdNota.isEmpty()) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT nuNota FROM evdNota WHERE cdNota = ") + TmrCustomSQL::CodigoSQL(m_filtro.cdNota)};
        q.Open();
        if (!q.IsEmpty()) partes << Traduz(QStringLiteral("Nota")) + QLatin1Char(' ') + q.FindField(QStringLiteral("nuNota")).AsString().trimmed();
    }
    // The period is named only when TemFiltro says a filter is on.
    const QString periodo = TemFiltro() ? TextoPeriodo(DataInicial(), DataFinal()) : QString();
    QStringList todas;
    if (!partes.isEmpty()) todas << partes.join(QStringLiteral("  -  "));
    if (!periodo.isEmpty()) todas << periodo;
    if (todas.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(false);
        return;
    }
    // A situation S, an account A and a period P read as "S  -  A  -  P" after two leading spaces.
    vdLabelFiltro->setText(QStringLiteral("  ") + todas.join(QStringLiteral("  -  ")));
    vdLabelFiltro->adjustSize();
    // The panel grows to fit the text plus 40 pixels, and keeps its width when the next text is
    // shorter.
    pnFiltro->resize(qMax(pnFiltro->width(), vdLabelFiltro->width() + 40), pnFiltro->height());
    MarcaFiltroAtivo();
    MostraFiltro(true);
}

// ---- the buttons ---------------------------------------------------------------------------------

void TfvdFinanceiro::AtualizaBotaoPagar() {
    if (!GrupoFinanceiro()) return;
    // The button shows for rows whose flSituacao is A; another situation hides it.
    spPagar->setVisible(ChaveLinhaAtual(QStringLiteral("flSituacao")) == QLatin1String("A"));
}

void TfvdFinanceiro::btPagarInvisivelClick() {
    // isVisibleTo asks whether the button itself has been hidden, so the shortcut works just where
    // the button is offered.
    if (spPagar->isVisibleTo(this)) spPagar->click();
}

// An entry that belongs to a note cannot be edited or deleted from this list. The method shows the
// message with the note's number and returns false; rows without a note, and the pending group,
// pass.
bool TfvdFinanceiro::VerificaNota(QChar modo) {
    if (!GrupoFinanceiro()) return true;
    if (ChaveLinhaAtual(QStringLiteral("cdNota")).isEmpty()) return true;
    MensagemErro(Traduz(MensagemLancamentoDaNota(modo)), {ChaveLinhaAtual(QStringLiteral("nuNota"))});
    return false;
}

void TfvdFinanceiro::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    // The kind is set before PreparaTela runs further down.
    if (GrupoFinanceiro())
        if (auto* lancamento = qobject_cast<TfvdCadFinanceiroIAE*>(formCadastro)) lancamento->SetTipo(Tipo());
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    // Forms of another family are left to the base's own preparation.
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    if (gridDados->isVisible()) gridDados->setFocus();
    const int linha = gridDados->currentIndex().row();
    // An insert has no record to move to; the other modes work on the row selected in the grid.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
}

bool TfvdFinanceiro::escolheEntidadePadrao(QString& cdEntidade) {
    TfvdFiltroEspecifico dialogo(this);
    dialogo.ConfiguraConsulta(*qyDados->Connection(), QStringLiteral("evdEntidade"), QStringLiteral("cdEntidade"),
                              QStringLiteral("nmEntidade"), Traduz(NomeEntidadeFinanceiro(Tipo())));
    if (dialogo.exec() != QDialog::Accepted) return false;
    cdEntidade = dialogo.ChaveEscolhida();
    // Accepting the dialog without a key counts as giving up, so the caller does not filter by an
    // empty entity.
    return !cdEntidade.isEmpty();
}

void TfvdFinanceiro::gridDadosTitleClick(int coluna) {
    TvdDBGrid* g = Grade();
    // A second click on a marked title takes the mark and the filter off and lists again.
    if (g->GetOrdemColuna(coluna)) {
        g->SetOrdemColuna(coluna, false);
        if (coluna == ColunaEntidade()) m_cdEntidade.clear();
        CarregaMovimentos();
        return;
    }
    // Of the unmarked columns, only the entity one reacts, and only in the financial groups.
    if (coluna != ColunaEntidade() || !GrupoFinanceiro()) return;
    QString cd;
    // A callback, when set, answers in place of the dialog.
    const bool escolhido = EscolheEntidade ? EscolheEntidade(cd) : escolheEntidadePadrao(cd);
    if (!escolhido || cd.isEmpty()) return;
    // The code is stored before the reload that uses it: TfmrFinanceiro::CarregaMovimentos passes
    // it to the query.
    m_cdEntidade = cd;
    g->SetOrdemColuna(coluna, true);
    CarregaMovimentos();
}

// ---- the swine screen ----------------------------------------------------------------------------

TfmrFinanceiro::TfmrFinanceiro(QWidget* parent) : TfvdFinanceiro(parent) {
    setObjectName(QStringLiteral("fmrFinanceiro"));
    // The swine screen's grid carries the debt in kg: the columns are laid out again.
    Grade()->Columns().clear();
    auto coluna = [this](const char* campo, const QString& titulo, int largura, Qt::Alignment a = Qt::AlignLeft,
                         const QString& formato = {}) {
        TvdColumn& c = Grade()->AddColumn(QString::fromLatin1(campo), titulo, largura);
        c.Alignment = a;
        c.vdDisplayFormat = formato;
    };
    coluna("Flag", QStringLiteral("*"), 10);
    coluna("dtMovimento", QStringLiteral("Data"), 85, Qt::AlignHCenter);
    coluna("TipoMovimentacao", QStringLiteral("Origem"), 150);
    coluna("vlMovimento", QStringLiteral("Valor (R$)"), 85, Qt::AlignRight, QStringLiteral("#,###,##0.00"));
    // The debt takes index 4 and pushes the entity from 4 to 5, which ColunaEntidade has to match
    // on this screen.
    coluna("DividaKgAux", QStringLiteral("Dívida (Kg)"), 80, Qt::AlignRight);
    coluna("nmEntidade", QStringLiteral("Fornecedor *"), 200);
    coluna("Obs", QStringLiteral("Observação"), 200);

    // The pending group: its own grid on its own page, over the same list query.
    gridPendencia = new TvdDBGrid;
    gridPendencia->setObjectName(QStringLiteral("gridPendencia"));
    gridPendencia->SetDataSet(qyDados);
    gridPendencia->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPendencia->setSelectionMode(QAbstractItemView::SingleSelection);
    gridPendencia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPendencia->verticalHeader()->hide();
    gridPendencia->AddColumn(QStringLiteral("Data"), QStringLiteral("Data"), 85).Alignment = Qt::AlignHCenter;
    gridPendencia->AddColumn(QStringLiteral("Identificacao"), QStringLiteral("Identificação"), 150);
    gridPendencia->AddColumn(QStringLiteral("Pendencia"), QStringLiteral("Pendência Financeira"), 300);
    gridPendencia->OnCorTexto = [this](int linha, QColor& cor) {
        const int c = qyDados->IndiceCampo(QStringLiteral("ForaPendencia"));
        // The field and the group are both checked because the same query holds financial entries
        // at other times. Blue marks rows already taken out of the pending list.
        if (c >= 0 && !GrupoFinanceiro() && qyDados->Valor(linha, c).toString().trimmed() == QLatin1String("S")) cor = Qt::blue;
    };
    AdicionaPagina(btPendencias, QStringLiteral("tabManejo"), gridPendencia);
    // Drops the existing double-click connections of this grid, so that a double click runs the
    // pay button and nothing else.
    disconnect(gridPendencia, &QAbstractItemView::doubleClicked, nullptr, nullptr);
    connect(gridPendencia, &QAbstractItemView::doubleClicked, this, [this] {
        if (spPagar->isVisibleTo(this)) spPagar->click();
    });
    connect(gridPendencia->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        try {
            AtualizaBotaoExcluirPend();
        } catch (...) {
        }
    });

    spExcluirPend = new TvdBitBtn(vdPanel2);
    spExcluirPend->setObjectName(QStringLiteral("spExcluirPend"));
    spExcluirPend->setText(QStringLiteral("P"));
    spExcluirPend->setFixedSize(22, 22);
    spExcluirPend->hide();
    spExcluirPend->OnClick = [this] { spExcluirPendClick(); };
    btExcluirPendInvisivel = new TvdSpeedButton(vdPanel1);
    btExcluirPendInvisivel->setObjectName(QStringLiteral("btExcluirPendInvisivel"));
    btExcluirPendInvisivel->setText(QStringLiteral("&P"));
    btExcluirPendInvisivel->setFixedSize(0, 0);
    btExcluirPendInvisivel->OnClick = [this] {
        if (!GrupoFinanceiro() && spExcluirPend->isVisibleTo(this)) spExcluirPend->click();
    };
    // In the pending group the pay button registers the row's financial data.
    auto pagar = spPagar->OnClick;
    spPagar->OnClick = [this, pagar] {
        // Returns before the inherited handler, since the form here depends on the selected row
        // and not on the button's form name.
        if (!GrupoFinanceiro()) return spPagarClickPendencia();
        if (pagar) pagar();
    };
    auto pagarAtalho = btPagarInvisivel->OnClick;
    btPagarInvisivel->OnClick = [this, pagarAtalho] {
        if (!GrupoFinanceiro()) {
            if (spPagar->isVisibleTo(this)) spPagar->click();
            return;
        }
        if (pagarAtalho) pagarAtalho();
    };
}

void TfmrFinanceiro::FormCreate() {
    TfvdFinanceiro::FormCreate();
    CarregaBitmapsBotao(spExcluirPend, QStringLiteral("BT_EXCLUIR_PEND_UP"), QStringLiteral("BT_EXCLUIR_PEND_OVER"),
                        QStringLiteral("BT_EXCLUIR_PEND_DOWN"));
    // The pending kinds' captions are built at run time: the group stays out of a translated screen.
    btPendencias->setVisible(!(oTraducao && oTraducao->DeveTraduzir()));
}

void TfmrFinanceiro::FormClose() {
    // A failure to release the load must not keep the screen from closing.
    try {
        descartaCarga();
    } catch (...) {
    }
    TfvdFinanceiro::FormClose();
}

// ---- the pending group ----------------------------------------------------------------------------

bool TfmrFinanceiro::ListaDaFabrica() const {
    // The answer depends on the item selected in the tree, so it can change between a load and its
    // release; m_cargaFabrica keeps the one the load used.
    return UsaPendenciasFabrica(ListEsq->vdItemID(), vdAplicacao.GetSistema(), TfmrFabricaRacao::Firebird());
}

void TfmrFinanceiro::CarregaItens() {
    if (GrupoFinanceiro()) return TfvdFinanceiro::CarregaItens();
    ListEsq->show();
    const TGranjaPendencias g = LeGranjaPendencias(*qyDados->Connection(), vdAplicacao.GetEmpresa());
    QString grupoAtual;
    QTreeWidgetItem* grupo = nullptr;
    for (const TItemPendencia& i : ItensPendencia(g)) {
        // A new heading opens whenever the group name changes, so items of one group must come
        // next to each other: A, A, B gives two headings, A, B, A gives three.
        if (i.grupo != grupoAtual || !grupo) {
            grupoAtual = i.grupo;
            grupo = ListEsq->AdicionaItem(nullptr, Traduz(i.grupo), 2, 2, {});
        }
        // The id travels after the # (12 gives "tabManejo#12") and comes back as vdItemID when the
        // item is selected.
        if (grupo) ListEsq->AdicionaItem(grupo, i.caption, 0, 0, QStringLiteral("tabManejo#") + QString::number(i.id));
    }
}

void TfmrFinanceiro::descartaCarga() {
    const int carga = m_carga;
    // Zeroed before the release, so a release that raises is not tried again with the same number.
    // Zero means there is nothing to release.
    m_carga = 0;
    // Uses the flag saved with the load, because the tree may already point to another item.
    if (carga > 0 && qyDados->Connection()) DescartaCargaPendencias(*qyDados->Connection(), m_cargaFabrica, carga);
}

void TfmrFinanceiro::mostraLegendaPendencias() {
    lbPreto->setText(Traduz(QStringLiteral("Ainda pendentes")));
    lbAzul->setText(Traduz(QStringLiteral("Não pendentes sem registro financeiro")));
    for (QWidget* w : std::initializer_list<QWidget*>{shPreto, shAzul, lbPreto, lbAzul}) w->show();
    // These four belong to the financial legend; mostraLegenda shows them again.
    for (QWidget* w : std::initializer_list<QWidget*>{shVermelho, lbVermelho, lbImportante, lbNotaGeral}) w->hide();
    // below the kinds' tree, at the foot of the left column
    pnLegenda->setGeometry(15, qMax(245, vdPanel1->height() - 80), pnLegenda->width(), 70);
    // The legend explains the rows already out of the pending list, so it shows only when the
    // filter asks for them.
    pnLegenda->setVisible(m_filtro.foraPendencia);
    if (m_filtro.foraPendencia) pnLegenda->raise();
}

void TfmrFinanceiro::mostraFiltroPendencias() {
    // No text is built without a filter, and an empty text hides the filter strip below.
    const QString texto =
        TemFiltro() ? RetornaTextoPeriodoCalendario(m_filtro.diasAntes, DataInicial(), DataFinal()) : QString();
    if (texto.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(false);
        return;
    }
    vdLabelFiltro->setText(QStringLiteral("  ") + texto);
    vdLabelFiltro->adjustSize();
    pnFiltro->resize(qMax(pnFiltro->width(), vdLabelFiltro->width() + 40), pnFiltro->height());
    MarcaFiltroAtivo();
    MostraFiltro(true);
}

void TfmrFinanceiro::carregaPendencias() {
    // The previous load is released first; m_carga is then 0, and stays 0 if the new load fails.
    descartaCarga();
    const int item = ListEsq->vdItemID();
    // Lower ids have no pending list behind them: the query is closed and the grid is laid out
    // empty.
    if (item < 12) {
        qyDados->Close();
        gridPendencia->AplicaColunas();
        return;
    }
    const bool fabrica = ListaDaFabrica();
    auto cor = std::move(gridPendencia->OnCorTexto);  // detached while the rows change
    // A moved-from std::function is left in an unspecified state, so the empty handler is set
    // explicitly.
    gridPendencia->OnCorTexto = nullptr;
    try {
        // Keeps the number of the new load, and the flag below, for descartaCarga.
        m_carga = CarregaPendenciasItem(*qyDados, item, fabrica, m_inicioEfetivo, m_fimEfetivo, m_filtro.foraPendencia);
        m_cargaFabrica = fabrica;
    } catch (...) {
        // The colours must come back after a failure too, or later lists would lose them.
        gridPendencia->OnCorTexto = std::move(cor);
        throw;
    }
    gridPendencia->OnCorTexto = std::move(cor);
    gridPendencia->AplicaColunas();
    if (qyDados->RecordCount() > 0) gridPendencia->selectRow(0);
    AtualizaBotaoExcluirPend();
}

void TfmrFinanceiro::AtualizaDados() {
    const bool financeiro = GrupoFinanceiro();
    spExcluirPend->setVisible(false);
    btFuturas->setVisible(financeiro);  // nothing is pending in the future
    if (financeiro) {
        // The pending group moves this button to the insert button's place; here it returns to
        // slot 6.
        spPagar->move(6 * 24, 0);
        TfvdFinanceiro::AtualizaDados();
        return;
    }
    TCursorEspera espera;
    // In this group the base computes the effective dates and resets the columns but skips the
    // financial branch. It has to run before carregaPendencias, which reads those dates.
    TfvdFinanceiro::AtualizaDados();
    lbTituloTela->show();
    mostraLegendaPendencias();
    SetFormularioCadastro(QString());
    // The form depends on the kind of the selected row, so spPagarClickPendencia chooses it at
    // each click.
    spPagar->SetvdFormName(QString());
    // The pay and exclude buttons take the places of insert and edit.
    spPagar->move(spIncluir->pos());
    spPagar->setToolTip(
        Traduz(QStringLiteral("Clique aqui para REGISTRAR as informações e tirar o registro selecionado da pendência (ALT + R)")));
    btPagarInvisivel->setText(QStringLiteral("&R"));
    spPagar->show();
    spExcluirPend->move(spEditar->pos());
    spExcluirPend->setToolTip(Traduz(QStringLiteral("Clique aqui para TIRAR o registro selecionado da pendência (ALT + P)")));
    spFichaNota->hide();
    spFiltro->SetvdFormName(QStringLiteral("fmrFiltroMovFinanceiraPendente"));
    spFiltro->show();
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelPendenciaFinanceira"));
    carregaPendencias();
    mostraFiltroPendencias();
}

void TfmrFinanceiro::LeFiltro(QWidget* formFiltro) {
    if (GrupoFinanceiro()) return TfvdFinanceiro::LeFiltro(formFiltro);
    descartaCarga();
    SetDiasFiltro(0);
    TvdQuery linha(qyDados->Connection());
    AbreFiltroUsuario(linha, kTabelaFiltroMovFinanceira, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    // Takes the whole state from the row, including the option to show items already out of the
    // pending list, which the financial version preserves from memory.
    m_filtro = EstadoDaLinhaFiltro(linha, HojePrograma());
    SetPeriodo(QString(), m_filtro.fim, m_filtro.inicio);
}

void TfmrFinanceiro::LimpaFiltro() {
    descartaCarga();
    TfvdFinanceiro::LimpaFiltro();
}

QString TfmrFinanceiro::valorLinhaPendencia(const char* campo) const {
    const int linha = gridPendencia->currentIndex().row();
    const int c = qyDados->IndiceCampo(QString::fromLatin1(campo));
    // The grid's row is checked against the record count because the query can be closed or
    // reloaded under the grid. No row or an unknown field gives an empty text, which callers treat
    // as nothing selected.
    if (linha < 0 || c < 0 || linha >= qyDados->RecordCount()) return {};
    return qyDados->Valor(linha, c).toString().trimmed();
}

void TfmrFinanceiro::AtualizaBotaoExcluirPend() {
    if (GrupoFinanceiro()) {
        spExcluirPend->hide();
        return;
    }
    // Only a row still pending (N) can be taken out; one already out has S.
    spExcluirPend->setVisible(valorLinhaPendencia("ForaPendencia") == QLatin1String("N"));
}

void TfmrFinanceiro::spPagarClickPendencia() {
    const QString codigo = valorLinhaPendencia("Codigo");
    if (codigo.isEmpty()) return;
    const bool fabrica = ListaDaFabrica();
    // The kind of record comes from the tree item, the factory flag and the row's Opcao, which
    // counts as 0 when it is missing or not a number.
    const int tipo = TipoRegistroPendencia(ListEsq->vdItemID(), fabrica, valorLinhaPendencia("Opcao").toInt());
    QString form = FormularioPendencia(tipo, fabrica);
    // Some kinds have no form of their own; the user gets a message and nothing is changed.
    if (form.isEmpty()) {
        MensagemInformacao(Traduz(MensagemPendenciaSemFormulario()));
        return;
    }
    if (!FormularioDisponivel(form)) {
        MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    TvdConnection& conexao = *qyDados->Connection();
    // A kind 3 row already out of the pending list has that undone before its record is opened.
    if (tipo == 3 && valorLinhaPendencia("ForaPendencia") == QLatin1String("S"))
        DesfazRetiradaNota(conexao, vdAplicacao.GetEmpresa(), codigo);
    // The form's record stays alive as long as the form may read it.
    auto registro = std::make_shared<TvdQuery>(&conexao);
    // Without a record there is nothing to edit, so no form opens.
    if (!AbreRegistroPendencia(*registro, tipo, codigo)) return;
    TvdEventosFormulario ev;
    // Both callbacks hold a copy of registro, which keeps the query alive until the form's events
    // are released; the connection is held by reference and belongs to the list query.
    ev.vdOnAfterCreateForm = [registro, &conexao](QObject*, QWidget* w) {
        auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(w);
        if (!cad) return;
        cad->SetOperacao(QLatin1Char('A'));
        cad->dsDadosCad = registro.get();
        cad->SetConexao(&conexao);
        cad->PreparaTela();
    };
    ev.vdOnAfterCloseForm = [this, registro](QObject*, QWidget*, int resultado) {
        // Just OK can have changed the pending list, so cancelling keeps the loaded rows and the
        // selection.
        if (resultado != mrOk) return;
        TCursorEspera espera;
        carregaPendencias();
        repaint();
    };
    AbreFormulario(spPagar, form, ev);
}

void TfmrFinanceiro::spExcluirPendClick() {
    const QString codigo = valorLinhaPendencia("Codigo");
    if (codigo.isEmpty()) return;
    // Read before the question, while the tree and the row are still the ones the user clicked.
    const int tipo = TipoRetiradaPendencia(ListEsq->vdItemID(), ListaDaFabrica(), valorLinhaPendencia("Opcao").toInt());
    if (MensagemConfirmacao(Traduz(kPerguntaTiraPendencia)) != mrYes) return;
    TCursorEspera espera;
    try {
        TiraDaPendencia(*qyDados->Connection(), tipo, codigo, vdAplicacao.GetEmpresa());
    } catch (...) {
        // Reloads after a failure as well, so the list shows what the database now holds, and then
        // passes the error on.
        carregaPendencias();
        throw;
    }
    carregaPendencias();
    repaint();
}

bool TfmrFinanceiro::TemFiltro() {
    // Zero days counts as a filter because LeFiltro sets it when the dates come from the dialog;
    // relative days or a valid date at either end count too.
    return !m_filtro.diasAntes.isEmpty() || !m_filtro.diasDepois.isEmpty() || DataInicial().isValid() || DataFinal().isValid() ||
           GetDiasFiltro() == 0;
}

void TfmrFinanceiro::CarregaMovimentos() {
    // Unlike the shared version, this passes the note and the entity picked by the column title;
    // an empty m_cdEntidade is the state with no entity chosen.
    mrSQLFirebird.SelectMovFinanceiraNota(*qyDados, m_filtro.cdConta, m_inicioEfetivo, m_fimEfetivo, m_filtro.cdNota, m_cdEntidade,
                                          Tipo(), m_filtro.flSituacao, m_filtro.flAtrasado, m_filtro.incluiNota);
    Grade()->AplicaColunas();
    if (qyDados->RecordCount() > 0) gridDados->selectRow(0);
    AtualizaBotaoPagar();
}
