#include "reports/pickers/TfmrRelSelecionaMatrizes.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QIntValidator>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace {

constexpr int kLargura = 780;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 8;
constexpr int kAlturaRadio = 62;
constexpr int kAlturaFiltro = 84;
constexpr int kAlturaListas = 300;
// The gap below the filter box (the window shrinks by the box's height plus this when it hides).
constexpr int kFolga = 5;

enum TItemEstado { itGestantes = 0, itLactantes, itVazias, itMarras, itTodas };

// A day count typed into an edit; 0 when blank or not above 0.
int dias(const TvdEdit* e) {
    const int n = e->text().trimmed().toInt();
    return n > 0 ? n : 0;
}

// A date typed into a date edit; none when blank, unreadable or not after day 0.
QDate dataDigitada(const TvdDate* d) {
    try {
        const QDate v = d->GetData();
        return TmrCustomSQL::DataInformada(v) ? v : QDate();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TfmrRelSelecionaMatrizes::TfmrRelSelecionaMatrizes(QWidget* parent, TvdConnection* conexao) : TfvdFormSeleciona(parent, conexao) {
    setObjectName(QStringLiteral("fmrRelSelecionaMatrizes"));
    setWindowTitle(QStringLiteral("Matrizes"));
    m_filtro.estado = QStringLiteral("G");
    QWidget* p = vdPanel1;

    rgEstadoReprodutivo = new TvdRadioGroup(p);
    rgEstadoReprodutivo->setObjectName(QStringLiteral("rgEstadoReprodutivo"));
    rgEstadoReprodutivo->SetCaption(QStringLiteral(" Matrizes "));
    rgEstadoReprodutivo->SetColumns(3);
    rgEstadoReprodutivo->SetItems({QStringLiteral("&Gestantes"), QStringLiteral("&Lactantes"), QStringLiteral("&Vazias"),
                                   QStringLiteral("&") + termoMarras(), QStringLiteral("&Todas")});
    rgEstadoReprodutivo->SetItemIndex(itGestantes);
    rgEstadoReprodutivo->setGeometry(10, kTopo, 380, kAlturaRadio);
    rgEstadoReprodutivo->OnClick = [this] { Executa([this] { Pesquisa(); }); };

    gbLocalizar = new TGroupBox(QStringLiteral(" Localizar matriz específica "), p);
    gbLocalizar->setObjectName(QStringLiteral("gbLocalizar"));
    gbLocalizar->setGeometry(400, kTopo, kLargura - 410, kAlturaRadio);
    seMatriz = CriaControle<TvdSearch>(gbLocalizar, "seMatriz", 150);
    stMatriz = CriaRotulo(gbLocalizar, "stMatriz", QStringLiteral("Matri&z"), seMatriz, 10, 24, 50, 64, true);
    cbIncluiLeitoas = new TvdCheckBox(Traduz(QStringLiteral("Incluir ") + termoMarras(), QStringLiteral("INCLUIR MARRAS")), gbLocalizar);
    cbIncluiLeitoas->setObjectName(QStringLiteral("cbIncluiLeitoas"));
    cbIncluiLeitoas->setGeometry(230, 26, 130, 18);
    cbIncluiLeitoas->OnClick = [this] { Executa([this] { Pesquisa(); }); };
    seMatriz->vdAfterLookup = [this](QObject*) { Executa([this] { seMatrizAfterLookup(); }); };

    gbFiltro = new TGroupBox(QStringLiteral(" Localizar matrizes "), p);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(10, kTopo + kAlturaRadio + 6, kLargura - 20, kAlturaFiltro);
    rb1 = new TvdRadioButton(QStringLiteral("pelos dias de gestação"), gbFiltro);
    rb1->setObjectName(QStringLiteral("rb1"));
    rb1->setGeometry(10, 22, 210, 21);
    rb2 = new TvdRadioButton(QStringLiteral("pelo dia da cobertura"), gbFiltro);
    rb2->setObjectName(QStringLiteral("rb2"));
    rb2->setGeometry(10, 50, 210, 21);
    rb1->setChecked(true);
    edDiaIni = CriaControle<TvdEdit>(gbFiltro, "edDiaIni", 45);
    edDiaFim = CriaControle<TvdEdit>(gbFiltro, "edDiaFim", 45);
    for (TvdEdit* e : {edDiaIni, edDiaFim}) {
        e->setMaxLength(3);
        e->setValidator(new QIntValidator(0, 999, e));
    }
    stDiaIni = CriaRotulo(gbFiltro, "stDiaIni", QStringLiteral("De"), edDiaIni, 225, 22, 24, 250);
    stDiaFim = CriaRotulo(gbFiltro, "stDiaFim", QStringLiteral("Até"), edDiaFim, 305, 22, 28, 335);
    dtInicial = CriaControle<TvdDate>(gbFiltro, "dtInicial", 95);
    dtFinal = CriaControle<TvdDate>(gbFiltro, "dtFinal", 100);
    stDtInicial = CriaRotulo(gbFiltro, "stDtInicial", QStringLiteral("Data &inicial"), dtInicial, 225, 50, 72, 300, true);
    stDtFinal = CriaRotulo(gbFiltro, "stDtFinal", QStringLiteral("Data fi&nal"), dtFinal, 400, 50, 75, 478, true);
    seSala = CriaControle<TvdSearch>(gbFiltro, "seSala", 115);
    seRaca = CriaControle<TvdSearch>(gbFiltro, "seRaca", 115);
    stSala = CriaRotulo(gbFiltro, "stSala", QStringLiteral("Localização"), seSala, 400, 22, 75, 478, true);
    stRaca = CriaRotulo(gbFiltro, "stRaca", QStringLiteral("Raça"), seRaca, 603, 22, 32, 638, true);
    btLocalizar = new TvdBitBtn(gbFiltro);
    btLocalizar->setObjectName(QStringLiteral("btLocalizar"));
    btLocalizar->setToolTip(QStringLiteral("Localizar"));
    btLocalizar->setGeometry(gbFiltro->width() - 46, 48, 32, 26);
    btLocalizar->OnClick = [this] { Executa([this] { Pesquisa(); }); };
    for (TvdRadioButton* r : {rb1, rb2}) connect(r, &QAbstractButton::clicked, this, [this] { LeFiltros(); });
    for (TvdEdit* e : {static_cast<TvdEdit*>(edDiaIni), static_cast<TvdEdit*>(edDiaFim), static_cast<TvdEdit*>(dtInicial),
                       static_cast<TvdEdit*>(dtFinal)}) {
        e->OnExit = [this](QObject* o) { LeValor(qobject_cast<QWidget*>(o)); };
        e->vdOnClearButtonClick = [this](QObject* o) { LeValor(qobject_cast<QWidget*>(o)); };
    }

    Grid1->resize(340, Grid1->height());
    Lista->resize(300, Lista->height());
    Grid1->AddColumn(QStringLiteral("ID1"), QStringLiteral("Matriz"), 100);
    Grid1->AddColumn(QStringLiteral("nuCiclos"), QStringLiteral("Ciclos"), 42);
    Grid1->AddColumn(QStringLiteral("EstadoReprodutivo"), QStringLiteral("Estado Reprod."), 112);
    Grid1->AddColumn(QStringLiteral("DIAS"), QStringLiteral("Dias"), 40);
    Grid1->AddColumn(QStringLiteral("Selecionada"), QStringLiteral(">"), 20);
    pnEntradaTitulo->setText(QStringLiteral("Matrizes disponíveis"));
    pnSelecionadas->setText(QStringLiteral("Matrizes selecionadas"));
    resize(kLargura, kTopo + kAlturaRadio + 6 + kAlturaFiltro + kFolga + kAlturaListas + 50);
    posiciona();
}

QString TfmrRelSelecionaMatrizes::termoMarras() const {
    const QString plural = ContextoGranja.Termo(1).plural;
    return Traduz(plural.isEmpty() ? QStringLiteral("Marrãs") : plural, QStringLiteral("MARRAS"));
}

void TfmrRelSelecionaMatrizes::posiciona() {
    const int topo = kTopo + kAlturaRadio + 6 + (gbFiltro->isHidden() ? 0 : kAlturaFiltro + kFolga);
    PosicionaListas(topo, kAlturaListas);
}

QString TfmrRelSelecionaMatrizes::TextoTotal(int n) const { return Traduz(QStringLiteral("Total")) + QStringLiteral(": ") + QString::number(n); }

void TfmrRelSelecionaMatrizes::FormCreate() {
    TfvdFormSeleciona::FormCreate();
    m_filtro.somenteAtivas = true;
    CarregaBitmapsBotao(btLocalizar, QStringLiteral("LOCALIZAR"), QStringLiteral("LOCALIZAR_OVER"), QStringLiteral("LOCALIZAR_DOWN"));
    for (TvdSearch* s : {seSala, seRaca, seMatriz}) s->SetvdConnection(Conexao());
    TPresetPesquisa sala;
    sala.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Localizações"));
    sala.vdTableName = QStringLiteral("emrSala");
    sala.vdPrimaryKeyName = QStringLiteral("cdSala");
    sala.colunas = {{QStringLiteral("nuSala"), Traduz(QStringLiteral("Código")), 45}, {QStringLiteral("nmSala"), Traduz(QStringLiteral("Nome")), 150}};
    sala.vdSearchFields = sala.vdTextFields = {QStringLiteral("nuSala"), QStringLiteral("nmSala")};
    sala.vdOrderFields = {QStringLiteral("nuSala")};
    AplicaPresetPesquisa(seSala, sala);
    mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {1, 2});
    TPresetPesquisa raca;
    if (EhIntegradora(Integradoras::Galdren)) {
        ConfiguraPesquisaRaca(raca, mrSQLFirebird.RetornaRacasMarca());
        raca.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Raças"));
        raca.vdSearchFields = raca.vdTextFields = {QStringLiteral("nmRaca")};
    } else {
        raca.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Raças"));
        raca.vdTableName = QStringLiteral("emrRaca");
        raca.vdPrimaryKeyName = QStringLiteral("cdRaca");
        raca.colunas = {{QStringLiteral("cdRaca"), Traduz(QStringLiteral("Código")), 45}, {QStringLiteral("nmRaca"), Traduz(QStringLiteral("Nome")), 150}};
        raca.vdSearchFields = raca.vdTextFields = {QStringLiteral("cdRaca"), QStringLiteral("nmRaca")};
        raca.vdOrderFields = {QStringLiteral("nmRaca")};
    }
    AplicaPresetPesquisa(seRaca, raca);
    m_alturaProjetada = height();
    m_filtro.inicio = m_filtro.fim = QDate();
    m_filtro.diasMinimo = m_filtro.diasMaximo = 0;
    TPresetPesquisa matriz;
    matriz.vdTableName = QStringLiteral("emrMatriz");
    matriz.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    ConfiguraPesquisaMatriz(matriz, Traduz(QStringLiteral("Matrizes")), {}, true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";40"),
                             QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprodutivo")) + QStringLiteral(";120")});
    AplicaPresetPesquisa(seMatriz, matriz);
    cbIncluiLeitoas->hide();
    m_filtro.somenteMarras = false;
    m_filtro.somenteComCiclos = true;
}

void TfmrRelSelecionaMatrizes::configuraPesquisaMatriz() {
    TmrCustomSQL::TFiltroMatrizesSelecao f;
    f.situacoes = m_filtro.somenteAtivas ? QStringLiteral("'A'") : QString();
    f.estados = m_filtro.estado.isEmpty() ? QString() : TextoSQL(m_filtro.estado);
    f.ordem = QStringLiteral("M.ID1");
    f.marras = !m_filtro.somenteComCiclos;
    mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, f);
}

void TfmrRelSelecionaMatrizes::FormShow() {
    Executa([this] { configuraPesquisaMatriz(); });
    TfvdFormSeleciona::FormShow();
}

void TfmrRelSelecionaMatrizes::ConfiguraTabelas() {
    TfvdFormSeleciona::ConfiguraTabelas();
    const GrupoSelecao::TTabelasSelecao& t = GrupoSelecao::TabelasMatrizes();
    SetTabelaOrigem(t.tabelaOrigem);
    SetTabelaSelecao(t.tabelaSelecao);
    SetCampoDescricao(t.campoDescricao);
    SetCampoCodigo(t.campoCodigo);
    SetCampoCodigoSelecao(t.campoCodigoSelecao);
    SetCampoDescricaoSelecao(t.campoDescricaoSelecao);
}

void TfmrRelSelecionaMatrizes::CarregaDisponiveis(TvdQuery& query) {
    TmrSQLSelecaoMatrizes::TFiltroSelecao f;
    f.estado = m_filtro.estado;
    f.somenteAtivas = m_filtro.somenteAtivas;
    f.somenteComCiclos = m_filtro.somenteComCiclos;
    f.somenteMarras = m_filtro.somenteMarras;
    TmrSQLSelecaoMatrizes::AbreSelecaoMatrizes(query, f);
}

void TfmrRelSelecionaMatrizes::CarregaSelecionados(TvdQuery& query) { GrupoSelecao::AbreSelecionados(query, Tabelas()); }

void TfmrRelSelecionaMatrizes::EnviaSelecionado() {
    if (LinhaAtual() < 0) return;
    const qint64 cdMatriz = Query.FieldByName(QStringLiteral("cdMatriz")).AsInteger();
    const QString id1 = Query.FieldByName(QStringLiteral("ID1")).AsString().trimmed();
    if (const int ordem = GrupoSelecao::EnviaMatriz(qyAux, cdMatriz, id1); ordem > 0) {
        AdicionaItem({cdMatriz, ordem, id1});
        ReabreSelecionados();
    }
    lbTotalSel->setText(TextoTotal(Query2.RecordCount()));
}

void TfmrRelSelecionaMatrizes::seMatrizAfterLookup() {
    const QString cd = CodigoEscolhido(seMatriz, "cdMatriz");
    if (!cd.isEmpty()) {
        // the identification as the grid writes it (with the second one when there is one)
        QString id1 = seMatriz->RetornaCampo(QStringLiteral("Matriz")).AsString().trimmed();
        if (id1.isEmpty()) id1 = seMatriz->RetornaCampo(QStringLiteral("ID1")).AsString().trimmed();
        if (const int ordem = GrupoSelecao::EnviaMatriz(qyAux, cd.toLongLong(), id1); ordem > 0) {
            AdicionaItem({cd.toLongLong(), ordem, id1});
            ReabreSelecionados();
            lbTotalSel->setText(QStringLiteral("Total: ") + QString::number(Query2.RecordCount()));
        }
    }
    ReabreDisponiveis();
    if (!cd.isEmpty()) PosicionaGrade(QStringLiteral("cdMatriz"), cd);
    seMatriz->setFocus(Qt::OtherFocusReason);
}

void TfmrRelSelecionaMatrizes::LeFiltros() {
    m_filtro.diasMinimo = m_filtro.diasMaximo = 0;
    m_filtro.inicio = m_filtro.fim = QDate();
    for (QWidget* e : {static_cast<QWidget*>(edDiaIni), static_cast<QWidget*>(edDiaFim), static_cast<QWidget*>(dtInicial),
                       static_cast<QWidget*>(dtFinal)})
        LeValor(e);
}

void TfmrRelSelecionaMatrizes::LeValor(QWidget* edit) {
    const bool porDias = rb1->isChecked(), porDatas = rb2->isChecked();
    if (edit == edDiaIni) m_filtro.diasMinimo = porDias ? dias(edDiaIni) : 0;
    else if (edit == edDiaFim) m_filtro.diasMaximo = porDias ? dias(edDiaFim) : 0;
    else if (edit == dtInicial) m_filtro.inicio = porDatas ? dataDigitada(dtInicial) : QDate();
    else if (edit == dtFinal) m_filtro.fim = porDatas ? dataDigitada(dtFinal) : QDate();
}

void TfmrRelSelecionaMatrizes::Pesquisa() {
    TCursorEspera cursor;
    m_filtro.sala = CodigoEscolhido(seSala, "cdSala");
    m_filtro.racas = CodigoEscolhido(seRaca, "cdRaca");
    LeFiltros();
    const int item = rgEstadoReprodutivo->ItemIndex();
    gbFiltro->setVisible(item != itTodas);
    resize(width(), gbFiltro->isHidden() ? m_alturaProjetada - gbFiltro->height() - kFolga : m_alturaProjetada);
    posiciona();
    m_filtro.somenteMarras = false;
    m_filtro.somenteComCiclos = true;
    cbIncluiLeitoas->hide();
    struct TTextos {
        const char* estado;
        const char* dias;
        const char* datas;
        const char* titulo;
    };
    static const TTextos textos[] = {
        {"G", "pelos dias de gestação", "pelo dia da cobertura", "Matrizes Gestantes"},
        {"L", "pelos dias de lactação", "pelo dia do parto", "Matrizes Lactantes"},
        {"V", "pelos dias em que estão vazias", "pelo dia da última operação", "Matrizes Vazias"},
        {"V", "pela idade", "pela data de entrada", nullptr},
    };
    if (item >= itGestantes && item <= itMarras) {
        const TTextos& t = textos[item];
        m_filtro.estado = QString::fromLatin1(t.estado);
        rb1->setText(Traduz(QString::fromUtf8(t.dias)));
        rb2->setText(Traduz(QString::fromUtf8(t.datas)));
        seMatriz->vdSearchFormCaption = t.titulo ? Traduz(QString::fromUtf8(t.titulo)) : termoMarras();
        if (item == itMarras) {
            m_filtro.somenteMarras = true;
            m_filtro.somenteComCiclos = false;
        }
    } else {
        m_filtro.estado.clear();
        m_filtro.somenteComCiclos = !cbIncluiLeitoas->Checked();
        cbIncluiLeitoas->show();
        seMatriz->vdSearchFormCaption = Traduz(QStringLiteral("Matrizes do Rebanho"));
    }
    configuraPesquisaMatriz();
    update();
    TmrSQLSelecaoMatrizes::AbreSelecaoMatrizes(Query, m_filtro);
    lbTotalDisponivel->setText(TextoTotal(Query.RecordCount()));
    if (!Query.IsEmpty()) Grid1->selectRow(0);
}

void TfmrRelSelecionaMatrizes::btEnviarTodosClick() { Executa([this] { btEnviarTodosMatrizes(); }); }

void TfmrRelSelecionaMatrizes::btEnviarTodosMatrizes() {
    QPointer<TfvdFormPercentual2002> progresso = CriaProgresso(999999);
    int passo = 1;
    Lista->clear();
    try {
        bool maximoDefinido = false;
        const auto itens = GrupoSelecao::EnviaTodasMatrizes(qyAux, m_filtro, [&] {
            if (!progresso || !progresso->Continua()) return false;
            if (!maximoDefinido) {
                progresso->SetMaximo(qyAux.RecordCount() * 2 + passo + 5);
                maximoDefinido = true;
            }
            progresso->SetPosicao(++passo);
            return true;
        });
        for (const auto& i : itens) AdicionaItem(i);
    } catch (...) {
        delete progresso.data();
        throw;
    }
    delete progresso.data();
    ReabreSelecionados();
    PreencheLista();
    ReabreDisponiveis();
    lbTotalSel->setText(TextoTotal(Query2.RecordCount()));
}

bool TfmrRelSelecionaMatrizes::SelecionaParaFicha(QWidget* dono, QStringList& listaMatrizes) {
    QPointer<TfmrRelSelecionaMatrizes> f = new TfmrRelSelecionaMatrizes(dono);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->GaranteCriacao();
    const int resultado = f->exec();
    bool confirmado = false;
    if (f && resultado == mrOk) {
        listaMatrizes = f->ItensLista();
        confirmado = true;
    }
    delete f.data();
    return confirmado;
}
