/*
 * Keeps the candidate animals and their marks in the Vacinacao work table, under the key in
 * m_emUso, and saves them with the form's fields as one launch. raTipoClick is the hub: it empties
 * the rows under the key, rebuilds the grid columns for the animal kind, refills the table and
 * reopens qyAnimais. Marks live in the table and not in the grid, so marking an animal writes
 * there and reopens the list. PreparaTela has to take the key before rows are filled or marked,
 * and FormClose removes them. GravaDados hands over the key and the kind, not a list of animals.
 */
#include "events/sows/TfmrLancVacinaAnimal.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Traduz.h"
#include "registrations/PesquisaVacinaFase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QHeaderView>
#include <QLabel>

namespace {
// kCampo follows from the label layout: 20 for the left edge, 145 for the label and a gap of 5
// give 170. Changing the default width in rotulo means changing this too, or the unit label loses
// its alignment.
constexpr int kRotulo = 20, kCampo = 170, kLinha = 27, kLargura = 580;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

// Places the label and then moves its field to the right of it, so the field must already exist
// and needs only a size. In the filter box x = 10 and width 75 put the field at 90.
TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int x, int y, int largura = 145) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    s->SetFocusControl(campo);
    campo->move(x + largura + 5, y);
    return s;
}

// The grid orders of the title clicks, by column.
QString ordemColuna(int coluna) {
    // The numbers count the six sow columns from 1, not the columns on screen; Grid1TitleClick
    // translates. ID1 breaks ties so that equal rows keep a steady order.
    switch (coluna) {
    case 1: return QStringLiteral("ID1");
    case 2: return QStringLiteral("nuCiclos, ID1");
    case 3: return QStringLiteral("Situacao, ID1");
    case 4: return QStringLiteral("EstadoReprodutivo, ID1");
    // Largest number of days first. A null counts as -1, so animals without days come after those
    // with 0.
    case 5: return QStringLiteral("IIF(Dias IS NOT NULL,Dias,-1) DESC, ID1");
    case 6: return QStringLiteral("flMarcar, ID1");
    default: return QStringLiteral("ID1");
    }
}
}  // namespace

TfmrLancVacinaAnimal::TfmrLancVacinaAnimal(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrLancVacinaAnimal"));
    setWindowTitle(QStringLiteral("Vacina/Medicamento"));
    resize(kLargura, 640);
    QWidget* p = vdPanel1;

    raTipo = new TvdRadioGroup(p);
    raTipo->setObjectName(QStringLiteral("raTipo"));
    raTipo->SetColumns(3);
    raTipo->SetItems({QStringLiteral("Matriz"), QStringLiteral("Reprodutor"), QStringLiteral("Nenhum")});
    raTipo->SetItemIndex(0);
    raTipo->setGeometry(kRotulo, kTopo, 420, 34);

    int y = kTopo + 44;
    seVacina = CriaControle<TvdSearch>(p, "seVacina", 230);
    stVacina = rotulo(p, "stVacina", QStringLiteral("&Vacina/Medicamento"), seVacina, kRotulo, y);
    stVacina->SetvdRequiredField(true);
    stVacina->vdGenero = geFeminino;
    lbUnidade = new QLabel(p);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    seVacina->vdAfterLookup = [this](QObject*) { seVacinavdAfterLookup(); };
    // The inherited handler runs first, then the registration window just created is prepared for
    // this window's phase.
    seVacina->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        eventoOnAfterCreateForm(o, f);
        PreparaCadastroVacinaFase(f, cdFase);
    };
    seVacina->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };

    daLancamento = CriaControle<TvdDate>(p, "daLancamento", 100);
    // y moves down one row inside the argument itself, so the order of these calls is the order of
    // the rows.
    stLancamento = rotulo(p, "stLancamento", QStringLiteral("&Data do lançamento"), daLancamento, kRotulo, y += kLinha);
    stLancamento->SetvdRequiredField(true);
    stLancamento->vdGenero = geFeminino;
    qtVacina = CriaControle<TvdMoney>(p, "qtVacina", 100);
    qtVacina->SetvdPermitionToEmpty(true);
    stQuantidade = rotulo(p, "stQuantidade", QStringLiteral("&Quantidade total"), qtVacina, kRotulo, y += kLinha);
    stQuantidade->SetvdRequiredField(true);
    stQuantidade->vdGenero = geFeminino;
    // Uses the y of the quantity row, so it has to stay before the next label advances it.
    lbUnidade->setGeometry(kCampo + 110, y + 3, 120, 16);
    edLoteVacina = CriaControle<TvdEdit>(p, "edLoteVacina", 130);
    stLoteVacina = rotulo(p, "stLoteVacina", QStringLiteral("Lo&te Vac./Med."), edLoteVacina, kRotulo, y += kLinha);
    daValidadeVacina = CriaControle<TvdDate>(p, "daValidadeVacina", 100);
    stValidade = rotulo(p, "stValidade", QStringLiteral("Data Validade"), daValidadeVacina, kRotulo, y += kLinha);
    stValidade->vdGenero = geFeminino;
    // The two dates share one exit handler; d is captured by value, so each closure passes its own
    // control.
    for (TvdDate* d : {daLancamento, daValidadeVacina}) d->OnExit = [this, d](QObject*) { daLancamentoExit(d); };

    gbFiltro = new TGroupBox(QStringLiteral(" Localizar apenas leitoas/matrizes ativas pela data de entrada na granja "), p);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->resize(kLargura - 30, 56);
    dtInicial = CriaControle<TvdDate>(gbFiltro, "dtInicial", 100);
    stInicial = rotulo(gbFiltro, "stInicial", QStringLiteral("Data &inicial"), dtInicial, 10, 24, 75);
    dtFinal = CriaControle<TvdDate>(gbFiltro, "dtFinal", 100);
    stFinal = rotulo(gbFiltro, "stFinal", QStringLiteral("Data fi&nal"), dtFinal, 205, 24, 65);
    btLocalizar = CriaControle<TvdBitBtn>(gbFiltro, "btLocalizar", 90);
    btLocalizar->setText(QStringLiteral("Localizar"));
    btLocalizar->move(400, 22);
    btLocalizar->OnClick = [this] { btLocalizarClick(); };

    gbAnimais = new TGroupBox(QString(), p);
    gbAnimais->setObjectName(QStringLiteral("gbAnimais"));
    gbAnimais->resize(kLargura - 30, 330);
    pnTitulo = new TvdPanel(gbAnimais);
    pnTitulo->setObjectName(QStringLiteral("pnTitulo"));
    pnTitulo->setGeometry(8, 10, kLargura - 46, 24);
    lbTitulo = new QLabel(pnTitulo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setGeometry(6, 3, kLargura - 60, 18);
    QFont negrito = lbTitulo->font();
    negrito.setBold(true);
    lbTitulo->setFont(negrito);
    Grid1 = new TvdDBGrid(gbAnimais);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(8, 38, kLargura - 46, 200);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->SetvdAcceptClickOnTitle(true);
    // The handler ignores the values the grid offers and passes only the row; MarcaLinha reads the
    // current mark from the data set and reopens the list.
    Grid1->vdOnGravaCheck = [this](int linha, const QString&, const QString&) { MarcaLinha(linha); };
    // Qt counts header sections from 0, while Grid1TitleClick expects columns from 1.
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Grid1TitleClick(c + 1); });
    lbMarcados = new QLabel(gbAnimais);
    lbMarcados->setObjectName(QStringLiteral("lbMarcados"));
    lbMarcados->setGeometry(8, 242, 250, 18);
    lbDica = new QLabel(QStringLiteral("Para mudar a ordenação da listagem acima, pressione sobre a coluna desejada."), gbAnimais);
    lbDica->setObjectName(QStringLiteral("lbDica"));
    lbDica->setGeometry(8, 262, kLargura - 46, 18);
    seAnimal = CriaControle<TvdSearch>(gbAnimais, "seAnimal", 150);
    stAnimal = rotulo(gbAnimais, "stAnimal", QStringLiteral("&Localizar"), seAnimal, 8, 292, 120);
    seAnimal->vdAfterLookup = [this](QObject*) { seAnimalvdAfterLookup(); };
    // Attached last, after the item was set above, because raTipoClick touches nearly every
    // control built here and also needs the connection and the in-use key.
    raTipo->OnClick = [this] { raTipoClick(); };
    PrimeiroControle = seVacina;
}

TfmrLancVacinaAnimal::~TfmrLancVacinaAnimal() = default;

// Reads a column of the record the search stands on. Null comes back as an empty string, so
// callers test for emptiness only.
QString TfmrLancVacinaAnimal::codigo(TvdSearch* s, const char* campo) const {
    const TvdField f = s->RetornaCampo(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// Phase 2 deals with sows whatever the radio holds, and PreparaTela hides the radio there. Other
// methods should ask this one instead of reading raTipo.
int TfmrLancVacinaAnimal::TipoAnimal() const { return cdFase == 2 ? Matrizes : raTipo->ItemIndex(); }

void TfmrLancVacinaAnimal::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    lbUnidade->clear();
    m_tipoProduto = QStringLiteral("V");
    // The list opens by days, largest first, until a title is clicked.
    m_ordem = ordemColuna(5);
    m_termoMatriz = QStringLiteral("Matriz");
    m_termoMatrizes = QStringLiteral("Matrizes");
    const TTermoCategoria macho = ContextoGranja.Termo(3);
    // The male category's name comes from the farm's terms; a blank singular or plural falls back
    // on its own default.
    m_termoMacho = macho.singular.isEmpty() ? QStringLiteral("Reprodutor") : macho.singular;
    m_termoMachos = macho.plural.isEmpty() ? QStringLiteral("Reprodutores") : macho.plural;
    // The handler is detached while the items are replaced, so that setting the index cannot start
    // raTipoClick, which deletes and refills work rows.
    raTipo->OnClick = nullptr;
    raTipo->SetItems({Traduz(m_termoMatriz), Traduz(m_termoMacho), Traduz(QStringLiteral("Nenhum"))});
    raTipo->SetItemIndex(0);
    raTipo->OnClick = [this] { raTipoClick(); };
    lbMarcados->setText(Traduz(QStringLiteral("Matrizes vacinadas")) + QStringLiteral(": 0"));
}

void TfmrLancVacinaAnimal::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrLancamentoVacina"));
    SetCampoChave(QStringLiteral("cdLancamentoVacina"));
    ControleChave = nullptr;
}

void TfmrLancVacinaAnimal::PreparaTela() {
    // The searches and the list need the connection before raTipoClick, further down, fills and
    // opens them.
    for (TvdSearch* s : {seVacina, seAnimal}) s->SetvdConnection(Ciclo.Conexao());
    qyAnimais.SetConnection(Ciclo.Conexao());
    // the in-use key is this window's for as long as it is open
    if (m_emUso.isEmpty()) m_emUso = mrSQLFirebird.TomaChaveVacinacao(qyGeral());
    ConfiguraPesquisaVacinaFase(seVacina, cdFase);
    qtVacina->SetvdDecimals(ContextoGranja.nuCasasDecQtCompraVacina);
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    raTipo->setVisible(cdFase != 2);
    if (Operacao() == QLatin1Char('I')) {
        // Detached so that the list is built once, by the explicit call below, and not also by
        // setting the index. In the other modes PreencheCampos does the filling, once it knows the
        // record's kind.
        raTipo->OnClick = nullptr;
        raTipo->SetItemIndex(Matrizes);
        raTipo->OnClick = [this] { raTipoClick(); };
        daLancamento->SetData(HojePrograma());
        raTipoClick();
    } else if (Operacao() == QLatin1Char('E')) {
        // Mode E empties the query's referential integrity list; ExcluiDados removes the launch's
        // animal rows itself before the inherited deletion.
        qyGeral().vdReferentialIntegrity.clear();
    }
}

void TfmrLancVacinaAnimal::FormShow() {
    TfmrFormConfirmarCancelarCadFase::FormShow();
    posiciona();
}

void TfmrLancVacinaAnimal::FormClose() {
    // Without a key or a connection there is nothing to remove. A failure in the clean-up must not
    // keep the window from closing, so the inherited FormClose still runs after it.
    if (!m_emUso.isEmpty() && Ciclo.Conexao()) {
        try {
            mrSQLFirebird.LimpaVacinacao(qyGeral(), m_emUso);
        } catch (const std::exception&) {
            // the rows stay under a key no other window takes
        }
    }
    TfmrFormConfirmarCancelarCadFase::FormClose();
}

// Stacks the visible blocks from the top and fits the window's height to them. With radio and
// filter shown, the rows start at kTopo + 44, five rows of 27 and a gap of 4 put the filter at
// kTopo + 183, and its 56 plus 6 put the animals at kTopo + 245. Without the filter the animals
// take its place at kTopo + 183.
void TfmrLancVacinaAnimal::posiciona() {
    // isHidden tells whether the control itself was hidden. isVisible would also be false while
    // the window is not yet shown, and the blocks would then be skipped.
    int y = (raTipo->isHidden() ? kTopo : raTipo->y() + raTipo->height() + 10);
    const QList<QPair<QWidget*, QWidget*>> linhas{{stVacina, seVacina},         {stLancamento, daLancamento},
                                                 {stQuantidade, qtVacina},       {stLoteVacina, edLoteVacina},
                                                 {stValidade, daValidadeVacina}};
    for (auto [r, c] : linhas) {
        r->move(r->x(), y);
        c->move(c->x(), y);
        y += kLinha;
    }
    lbUnidade->move(qtVacina->x() + qtVacina->width() + 6, qtVacina->y() + 3);
    y += 4;
    if (!gbFiltro->isHidden()) {
        gbFiltro->move(12, y);
        y += gbFiltro->height() + 6;
    }
    if (!gbAnimais->isHidden()) {
        gbAnimais->move(12, y);
        y += gbAnimais->height() + 6;
    }
    resize(kLargura, y + AlturaFaixa + 60);
}

void TfmrLancVacinaAnimal::raTipoClick() {
    TCursorEspera espera;
    const int tipo = TipoAnimal();
    // Must come before the fill, because InsereMatrizesTabelaAuxiliarVacinacao applies the entry
    // dates only while this box is not hidden.
    gbFiltro->setVisible(cdFase == 0 && tipo == Matrizes);
    // Drops the rows under this window's key, and with them the marks made so far. This also holds
    // for the Localizar button, which calls this same method.
    mrSQLFirebird.LimpaVacinacao(qyGeral(), m_emUso);
    seAnimal->Clear();
    gbAnimais->setVisible(tipo != Nenhum);
    // The columns are rebuilt for each kind: six for sows, three for boars (ID1, Situacao,
    // flMarcar).
    Grid1->Columns().clear();
    if (tipo == Matrizes) {
        Grid1->AddColumn(QStringLiteral("ID1"), Traduz(m_termoMatriz), 80);
        Grid1->AddColumn(QStringLiteral("nuCiclos"), Traduz(QStringLiteral("Ciclo")), 45);
    } else {
        Grid1->AddColumn(QStringLiteral("ID1"), Traduz(m_termoMacho), 200);
    }
    Grid1->AddColumn(QStringLiteral("Situacao"), Traduz(QStringLiteral("Situação")), 90);
    if (tipo == Matrizes) Grid1->AddColumn(QStringLiteral("EstadoReprodutivo"), Traduz(QStringLiteral("Estado Reprodutivo")), 120);
    if (tipo == Matrizes) Grid1->AddColumn(QStringLiteral("Dias"), Traduz(QStringLiteral("Dias")), 50);
    Grid1->AddColumn(QStringLiteral("flMarcar"), Traduz(QStringLiteral("Marcar")), 55).vdColStyle = vdcosCheckbox;
    if (tipo == Matrizes) {
        InsereMatrizesTabelaAuxiliarVacinacao();
        stAnimal->setText(Traduz(QStringLiteral("&Localizar matriz")));
        stAnimal->vdGenero = geFeminino;
    } else if (tipo == Reprodutores) {
        InsereReprodutoresTabelaAuxiliar();
        stAnimal->setText(QStringLiteral("&Localizar ") + m_termoMacho.toLower());
        stAnimal->vdGenero = geMasculino;
    }
    // For Nenhum no rows were inserted, so the list opens empty. An order chosen earlier on a sow
    // column still works for boars, as both kinds are read from the same table.
    AbreListaAnimais();
    AtualizaTitulos();
    posiciona();
}

// Fills the work table with the candidate sows of the phase and gives the search the same
// situations, states and dates, so that it offers the sows the list holds.
void TfmrLancVacinaAnimal::InsereMatrizesTabelaAuxiliarVacinacao() {
    QString situacoes = QStringLiteral("A,D");
    QDate de, ate;
    // One date is enough to turn the filter on; the other is then passed on as an invalid date.
    // Filtering also narrows the situations from A and D to A alone.
    if (!gbFiltro->isHidden() && (dtInicial->GetData().isValid() || dtFinal->GetData().isValid())) {
        situacoes = QStringLiteral("A");
        de = dtInicial->GetData();
        ate = dtFinal->GetData();
    }
    // Empty for a new launch; otherwise the key of the launch being opened goes along with the
    // fill.
    const QString lancamento = Operacao() == QLatin1Char('I') ? QString() : PegaValorChave();
    QString estados;
    if (cdFase == 0) estados = QStringLiteral("V");
    else if (cdFase == 1) estados = QStringLiteral("VG");
    else estados = QStringLiteral("L");
    // The fill takes one state per call, so phase 1 with "VG" makes two calls, for V and for G,
    // adding to the same key.
    for (QChar e : estados)
        mrSQLFirebird.PreencheVacinacaoMatrizes(qyGeral(), situacoes, de, ate, e, m_emUso, lancamento, QStringLiteral("N"));
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    ConfiguraPesquisaAnimal(p, true);
    p.vdSearchFormCaption = Traduz(m_termoMatrizes);
    AplicaPresetPesquisa(seAnimal, p);
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.situacoes = situacoes;
    // Splitting on an empty string gives the single letters plus empty ends, which are skipped:
    // "VG" becomes "V,G".
    f.estados = QStringList(estados.split(QString(), Qt::SkipEmptyParts)).join(QLatin1Char(','));
    f.entradaDe = de;
    f.entradaAte = ate;
    f.marras = true;
    f.ordem = QStringLiteral("M.flSituacao, M.Id1");
    // Has to follow AplicaPresetPesquisa, so that the filtered statement is the one the search is
    // left with.
    mrSQLFirebird.RetornaMatrizesSelecao(seAnimal->Config.vdSQL, f);
    seAnimal->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
}

// The boars' counterpart: one fill without entry dates or states, then the search on the same
// situations.
void TfmrLancVacinaAnimal::InsereReprodutoresTabelaAuxiliar() {
    const QString lancamento = Operacao() == QLatin1Char('I') ? QString() : PegaValorChave();
    mrSQLFirebird.PreencheVacinacaoReprodutores(qyGeral(), m_emUso, lancamento);
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrReprodutor");
    p.vdPrimaryKeyName = QStringLiteral("cdReprodutor");
    ConfiguraPesquisaAnimal(p, true);
    p.vdSearchFormCaption = Traduz(m_termoMachos);
    AplicaPresetPesquisa(seAnimal, p);
    TFiltroReprodutores f;
    f.situacoes = QStringLiteral("A,D");
    f.flEhSemen = QStringLiteral("N");
    mrSQLFirebird.RetornaReprodutores(seAnimal->Config.vdSQL, f);
}

void TfmrLancVacinaAnimal::AbreListaAnimais(const QString& cdAnimalAtual) {
    qyAnimais.Close();
    // m_ordem holds one of the fixed clauses of ordemColuna, never typed text. The key keeps other
    // windows' rows out of the list.
    qyAnimais.SQL() = QStringList{QStringLiteral("SELECT * FROM ") + RetornaTabelaTemp(QStringLiteral("Vacinacao")),
                                  QStringLiteral("WHERE cdEmUso = ") + TmrCustomSQL::CodigoSQL(m_emUso),
                                  QStringLiteral("ORDER BY ") + m_ordem};
    qyAnimais.Open();
    Grid1->SetDataSet(&qyAnimais);
    Grid1->AplicaColunas();
    const int c = qyAnimais.IndiceCampo(QStringLiteral("cdAnimal"));
    // Reopening loses the current row, and when ordering by flMarcar a new mark can also move it,
    // so the animal is found again by its code. A missing column gives c = -1 and skips the
    // search.
    for (int i = 0; c >= 0 && !cdAnimalAtual.isEmpty() && i < qyAnimais.RecordCount(); ++i)
        if (qyAnimais.Valor(i, c).toString().trimmed() == cdAnimalAtual) {
            qyAnimais.MoveTo(i);
            Grid1->setCurrentIndex(Grid1->model()->index(i, 0));
            Grid1->scrollTo(Grid1->currentIndex());
        }
    AtualizaContador();
}

// Counts in the work table, so the number does not depend on what the grid has loaded.
int TfmrLancVacinaAnimal::ContaMarcados() { return mrSQLFirebird.ContaMarcadosVacinacao(qyGeral(), m_emUso); }

void TfmrLancVacinaAnimal::AtualizaTitulos() {
    const bool vacina = m_tipoProduto == QLatin1String("V");
    // Nenhum falls into the sow wording, which does no harm as raTipoClick hides the whole group
    // for it.
    if (TipoAnimal() == Reprodutores)
        lbTitulo->setText(QStringLiteral("Marque os ") + m_termoMachos.toLower() +
                          (vacina ? QStringLiteral(" que receberam a vacina") : QStringLiteral(" que receberam o medicamento")));
    else
        lbTitulo->setText(Traduz(vacina ? QStringLiteral("Marque as matrizes que receberam a vacina")
                                        : QStringLiteral("Marque as matrizes que receberam o medicamento")));
    AtualizaContador();
}

void TfmrLancVacinaAnimal::AtualizaContador() {
    const bool vacina = m_tipoProduto == QLatin1String("V");
    QString titulo;
    if (TipoAnimal() == Reprodutores)
        titulo = m_termoMachos + (vacina ? QStringLiteral(" vacinados") : QStringLiteral(" medicados"));
    else
        titulo = Traduz(vacina ? QStringLiteral("Matrizes vacinadas") : QStringLiteral("Matrizes medicadas"));
    // For Nenhum the zero is written without running the count.
    lbMarcados->setText(titulo + QStringLiteral(": ") + QString::number(TipoAnimal() == Nenhum ? 0 : ContaMarcados()));
}

void TfmrLancVacinaAnimal::MarcaLinha(int linha) {
    // The grid's row number is checked against the data set before it is used to read values.
    if (linha < 0 || linha >= qyAnimais.RecordCount()) return;
    // The code is taken now because the row number means nothing once the list is reopened.
    const QString animal = qyAnimais.Valor(linha, qyAnimais.IndiceCampo(QStringLiteral("cdAnimal"))).toString().trimmed();
    const bool marcado = TvdDBGrid::ValorMarcado(qyAnimais.Valor(linha, qyAnimais.IndiceCampo(QStringLiteral("flMarcar"))));
    // A click toggles: a marked animal is unmarked and the reverse.
    mrSQLFirebird.MarcaAnimalVacinacao(qyGeral(), m_emUso, animal, !marcado);
    AbreListaAnimais(animal);
}

void TfmrLancVacinaAnimal::seAnimalvdAfterLookup() {
    // The key column's name depends on which table the search was configured for.
    const QString animal = codigo(seAnimal, TipoAnimal() == Reprodutores ? "cdReprodutor" : "cdMatriz");
    if (animal.isEmpty()) return;
    // Always marks, unlike the grid click, so entering the same animal twice leaves it marked.
    mrSQLFirebird.MarcaAnimalVacinacao(qyGeral(), m_emUso, animal, true);
    AbreListaAnimais(animal);
    // Focus stays with the text selected, so the next identification typed replaces this one.
    seAnimal->setFocus(Qt::OtherFocusReason);
    seAnimal->selectAll();
}

void TfmrLancVacinaAnimal::Grid1TitleClick(int coluna) {
    // the visible column clicked, counted over the columns the kind shows
    const TvdColumn* c = Grid1->ColunaDoModelo(coluna - 1);
    static const QStringList campos{QStringLiteral("ID1"), QStringLiteral("nuCiclos"), QStringLiteral("Situacao"),
                                    QStringLiteral("EstadoReprodutivo"), QStringLiteral("Dias"), QStringLiteral("flMarcar")};
    // Translates the clicked field into ordemColuna's number. In the boar grid the second column
    // is Situacao, at index 2 of the list, which gives 3 and "Situacao, ID1". No column gives 1,
    // an unknown field 0, and both order by ID1.
    const int indice = c ? campos.indexOf(c->FieldName) + 1 : 1;
    m_ordem = ordemColuna(indice);
    // Sets the order indicator on the clicked column and takes it off the others.
    for (int i = 0; i < Grid1->Columns().size(); ++i) Grid1->SetOrdemColuna(i, Grid1->Columns()[i].FieldName == (c ? c->FieldName : QStringLiteral("ID1")));
    AbreListaAnimais();
}

void TfmrLancVacinaAnimal::seVacinavdAfterLookup() {
    const TvdField unidade = seVacina->RetornaCampo(QStringLiteral("unidadeConsumo"));
    const QString u = unidade.IsNull() ? QString() : unidade.AsString().trimmed();
    // The plural is formed by adding an s, as in dose and doses; without a unit the label stays
    // empty.
    lbUnidade->setText(u.isEmpty() ? QString() : u + QStringLiteral("s"));
    const TvdField tipo = seVacina->RetornaCampo(QStringLiteral("flTipo"));
    // A null type counts as a vaccine. The titles treat any value other than V as a medicine.
    m_tipoProduto = tipo.IsNull() ? QStringLiteral("V") : tipo.AsString().trimmed();
    AtualizaTitulos();
}

void TfmrLancVacinaAnimal::daLancamentoExit(TvdDate* sender) {
    // When the focus went to the cancel button the date is not checked, so a bad date cannot hold
    // up cancelling.
    if (btCancelar && btCancelar->hasFocus()) return;
    // Only the launch date is tested against the future; an expiry date normally lies ahead.
    if (sender == daLancamento && daLancamento->GetData().isValid()) ValidaDataFutura(daLancamento);
}

void TfmrLancVacinaAnimal::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    TmrCustomSQL::TLancamentoVacinaAnimal l;
    l.cdEmpresa = vdAplicacao.GetEmpresa();
    l.cdVacina = codigo(seVacina, "cdVacina");
    l.cdEmUso = m_emUso;
    l.cdFase = cdFase;
    l.dtLancamento = daLancamento->GetData();
    l.quantidade = qtVacina->GetValor();
    l.loteVacina = edLoteVacina->text();
    l.dtValidadeVacina = daValidadeVacina->GetData();
    static const char letras[] = "MRN";
    // The letter follows the TTipoAnimal values: 0 M, 1 R, 2 N. The bound keeps the index inside
    // the string, so a radio with no choice (-1) is saved as M. PreencheCampos reads these letters
    // back.
    l.tipoAnimal = QLatin1Char(letras[qBound(0, TipoAnimal(), 2)]);
    const bool insercao = Operacao() == QLatin1Char('I');
    // A new launch takes its key from Codigo(); otherwise mode A is used with the key of the open
    // record.
    mrSQLFirebird.GravaLancamentoVacinaAnimal(qyGeral(), insercao ? QLatin1Char('I') : QLatin1Char('A'),
                                              insercao ? Codigo() : PegaValorChave(), l);
}

void TfmrLancVacinaAnimal::ExcluiDados() {
    // The animals' rows go first, while the launch they belong to still exists.
    mrSQLFirebird.ExcluiAnimaisLancamentoVacina(qyGeral(), PegaValorChave());
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
}

// Keeps the launch date and the animal kind; the rest is emptied, and raTipoClick rebuilds the
// list without the marks just used.
void TfmrLancVacinaAnimal::LimpaCampos() {
    LimpaAlertas();
    seVacina->Clear();
    qtVacina->Clear();
    edLoteVacina->clear();
    daValidadeVacina->clear();
    lbUnidade->clear();
    m_tipoProduto = QStringLiteral("V");
    raTipoClick();
}

void TfmrLancVacinaAnimal::PreencheCampos() {
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrLancamentoVacina WHERE cdLancamentoVacina = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    // With no record, the fields and the list stay as they were.
    if (q.IsEmpty()) return;
    const QString tipo = q.FieldByName(QStringLiteral("flTipoAnimal")).AsString().trimmed();
    // Detached so that setting the kind does not build the list before the other fields are
    // loaded.
    raTipo->OnClick = nullptr;
    // A blank or unknown letter is taken as sows.
    raTipo->SetItemIndex(tipo == QLatin1String("R") ? Reprodutores : tipo == QLatin1String("N") ? Nenhum : Matrizes);
    raTipo->OnClick = [this] { raTipoClick(); };
    if (!q.FieldByName(QStringLiteral("cdVacina")).IsNull()) seVacina->PesquisaCodigo(q.FieldByName(QStringLiteral("cdVacina")).AsString().trimmed());
    if (!q.FieldByName(QStringLiteral("dtLancamento")).IsNull()) daLancamento->SetData(q.FieldByName(QStringLiteral("dtLancamento")).AsDate());
    // Shown without its sign, whichever sign the stored quantity has.
    if (!q.FieldByName(QStringLiteral("qtVacina")).IsNull()) qtVacina->SetValor(qAbs(q.FieldByName(QStringLiteral("qtVacina")).AsFloat()));
    if (!q.FieldByName(QStringLiteral("dtValidadeVacina")).IsNull())
        daValidadeVacina->SetData(q.FieldByName(QStringLiteral("dtValidadeVacina")).AsDate());
    edLoteVacina->setText(q.FieldByName(QStringLiteral("loteVacina")).AsString().trimmed());
    // Builds the list once, now that the kind is known, passing the launch's key to the fill.
    raTipoClick();
}
