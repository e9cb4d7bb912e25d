/*
 * Enters, alters and excludes the covering of a sow, made of several services: rows of date, time,
 * boar or semen, employee and insemination mark. Choosing the sow drives the form, since her
 * lookup settles the cycle, the return to heat and the room from her state and the events around
 * the record. Leaving the first date holds it against those events and the farm's limits; later
 * services are compared with the row before. Confirming repeats the checks and gathers the
 * controls into one TCoberturaMatriz for the database layer. What depends on the sow holds only
 * after her lookup has run.
 */
#include "events/sows/TfmrCadCoberturaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/LimitesPerdas.h"
#include "events/sows/PartoRegras.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/CampoEscoreCorporal.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

using namespace CoberturaRegras;

namespace {
// The covering's rows: intervals from and to its neighbouring events, weight and backfat.
const QStringList kTelaCobertura{QStringLiteral("fmrCadCoberturaIAE")};
// An entry gives the screen, the phases and the field of a limit row. A row added here must also
// join the list in limites(), which otherwise ends with its error for a parameter not found.
const TLimiteLido kNascCoberturaMarra{kTelaCobertura, {1}, QStringLiteral("Nasc_CoberturaMarra")};
const TLimiteLido kRepCioCobertura{kTelaCobertura, {1}, QStringLiteral("RepCio_Cobertura")};
const TLimiteLido kAbortoCobertura{kTelaCobertura, {1}, QStringLiteral("Aborto_Cobertura")};
const TLimiteLido kCioMarraCobertura{kTelaCobertura, {1}, QStringLiteral("CioMarra_Cobertura")};
const TLimiteLido kCoberturaCobertura{kTelaCobertura, {1}, QStringLiteral("Cobertura_Cobertura")};
const TLimiteLido kDesmameCobertura{kTelaCobertura, {1}, QStringLiteral("Desmame_Cobertura")};
const TLimiteLido kPesoMarraCobertura{kTelaCobertura, {1}, QStringLiteral("PesoMarra")};
const TLimiteLido kPesoMatrizCobertura{kTelaCobertura, {1}, QStringLiteral("PesoMatriz")};
const TLimiteLido kEspessuraCobertura{kTelaCobertura, {1}, QStringLiteral("EspessuraToucinhoMatriz")};

constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa;
constexpr int kPassoServico = 25;
constexpr int kPassoLinha = 27;
constexpr int kRotulo = 20, kCampo = 150;
// Bounds for dispoeCampos: the form is not made lower than the first, and from the second on its
// height is capped by the designed one.
constexpr int kAlturaMinima = 388, kAlturaSemAjuste = 447;
// Columns of a service row inside gbMontas.
constexpr int kColData = 12, kColHora = 132, kColReprodutor = 198, kColFuncionario = 378, kColIA = 558;
constexpr int kTopoServicos = 40;
constexpr int kLarguraMontas = 600;

const QString kMsgLactante = QStringLiteral(
    "Você está realizando a cobertura em uma matriz que ainda está em lactação.\r\rTem certeza de que deseja realizar essa operação?\r");
const QString kMsgFinalizaMonta = QStringLiteral("Para finalizar o registro dessa monta, você deve preencher o campo \"%p\".");

// Controls made here are 21 high. Those created with y 0 get their real row from dispoeCampos,
// once it is known which rows are shown.
template <typename T>
T* cria(QWidget* p, const QString& nome, int x, int y, int largura) {
    auto* c = new T(p);
    c->setObjectName(nome);
    c->setGeometry(x, y, largura, 21);
    return c;
}

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int x, int y, int largura = 125) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    if (campo) s->SetFocusControl(campo);
    return s;
}

// The default QColor is invalid, and the label then keeps the text colour of its palette.
QLabel* rotuloLivre(QWidget* p, const char* nome, int x, int y, int largura, bool negrito, const QColor& cor = {}) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y, largura, 18);
    QFont f = l->font();
    f.setBold(negrito);
    l->setFont(f);
    if (cor.isValid()) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, cor);
        l->setPalette(pal);
    }
    return l;
}

QString semAtalho(const QString& s) { return QString(s).remove(QLatin1Char('&')); }

// Runs an exit handler as the controls do: a refusal has already shown its message.
template <typename F>
std::function<void(QObject*)> saida(F f) {
    return [f](QObject*) {
        // Qt does not support exceptions leaving an event handler, so a refusal thrown by recusa
        // ends here after skipping the rest of f. Code that calls the same handler directly, as
        // ValidaCamposObrigatorios does, gets the exception and stops.
        try {
            f();
        } catch (const std::exception& e) {
            TrataExcecaoControle(e);
        }
    };
}

}  // namespace

TfmrCadCoberturaIAE::TfmrCadCoberturaIAE(QWidget* parent) : TfmrBaseMatrizIAE(parent) {
    setObjectName(QStringLiteral("fmrCadCoberturaIAE"));
    setWindowTitle(QStringLiteral("Cobertura"));
    qyMontas.setParent(this);
    qyMontas.SetConnection(Ciclo.Conexao());
    criaServicos();
    criaCampos();
    resize(kLarguraMontas + 30 + 240, 560);
}

TfmrCadCoberturaIAE::~TfmrCadCoberturaIAE() = default;

void TfmrCadCoberturaIAE::criaServicos() {
    QWidget* p = vdPanel1;
    gbMontas = new TGroupBox(QStringLiteral(" Montas / Inseminações "), p);
    gbMontas->setObjectName(QStringLiteral("gbMontas"));
    gbMontas->setGeometry(10, kTopo + 74, kLarguraMontas, kTopoServicos + kMaximoServicos * kPassoServico + 6);
    for (int i = 0; i < kMaximoServicos; ++i) {
        // The first row has the bare names and row i adds i + 1, so the second date is
        // daCobertura2. Handlers also count services from 1, while Servicos is indexed from 0;
        // hence the k - 1 for a service and k - 2 for the one before it.
        const QString sufixo = i == 0 ? QString() : QString::number(i + 1);
        const int y = kTopoServicos + i * kPassoServico;
        TLinhaServico& s = Servicos[size_t(i)];
        s.data = cria<TvdDate>(gbMontas, QStringLiteral("daCobertura") + sufixo, kColData, y, 110);
        s.data->setToolTip(QStringLiteral("Informe a data da monta"));
        s.data->setProperty("Tag", i + 1);
        s.hora = cria<TvdTime>(gbMontas, QStringLiteral("hiCobertura") + sufixo, kColHora, y, 60);
        s.hora->setToolTip(QStringLiteral("Informe a hora da monta"));
        s.reprodutor = cria<TvdSearch>(gbMontas, QStringLiteral("seReprodutor") + sufixo, kColReprodutor, y, 170);
        s.reprodutor->setToolTip(QStringLiteral("Informe o reprodutor"));
        s.funcionario = cria<TvdSearch>(gbMontas, QStringLiteral("seFuncionario") + sufixo, kColFuncionario, y, 170);
        s.funcionario->setToolTip(QStringLiteral("Informe o funcionário"));
        s.ia = new TvdCheckBox(gbMontas);
        s.ia->setObjectName(QStringLiteral("cbIA") + sufixo);
        s.ia->setGeometry(kColIA + 6, y + 2, 20, 18);
        s.ia->setToolTip(QStringLiteral("Marque aqui quando for uma Inseminação Artificial (I.A.)"));
        s.reprodutor->vdAfterLookup = [this, i](QObject*) { seReprodutorvdAfterLookup(i + 1); };
        s.reprodutor->OnExit = [this](QObject* o) { eventoSaidaPeloBotaoCancelar(o); };
        s.funcionario->OnExit = [this](QObject* o) { eventoSaidaPeloBotaoCancelar(o); };
        // The first date is held against the sow's events and the farm's limits; the dates after
        // it are compared with the preceding service.
        s.data->OnExit = i == 0 ? saida([this] { daCoberturaExit(); }) : saida([this, i] { ValidaDataCobertura(i + 1); });
        // The filter sees the focus entering these controls, which is when the shared labels
        // change target and a date is proposed.
        for (QWidget* w : {static_cast<QWidget*>(s.data), static_cast<QWidget*>(s.reprodutor), static_cast<QWidget*>(s.funcionario)})
            w->installEventFilter(this);
    }
    // The named members point to the controls of the first row, so a change through either name
    // reaches the same control.
    daCobertura = Servicos[0].data;
    hiCobertura = Servicos[0].hora;
    seReprodutor = Servicos[0].reprodutor;
    seFuncionario = Servicos[0].funcionario;
    cbIA = Servicos[0].ia;
    const int yRotulo = 16;
    stDataCobertura = rotulo(gbMontas, "stDataCobertura", QStringLiteral("&Data"), daCobertura, kColData, yRotulo, 110);
    stDataCobertura->vdGenero = geFeminino;
    stDataCobertura->SetvdRequiredField(true);
    stHora = rotulo(gbMontas, "stHora", QStringLiteral("&Hora"), hiCobertura, kColHora, yRotulo, 60);
    stHora->vdGenero = geFeminino;
    stReprodutor = rotulo(gbMontas, "stReprodutor", QStringLiteral("&Reprodutor/Sêmen"), seReprodutor, kColReprodutor, yRotulo, 170);
    stReprodutor->SetvdRequiredField(true);
    stFuncionario = rotulo(gbMontas, "stFuncionario", QStringLiteral("&Funcionário"), seFuncionario, kColFuncionario, yRotulo, 170);
    stIA = rotulo(gbMontas, "stIA", QStringLiteral("&I.A."), cbIA, kColIA, yRotulo, 36);
}

void TfmrCadCoberturaIAE::criaCampos() {
    QWidget* p = vdPanel1;
    lbCiclo = rotuloLivre(p, "lbCiclo", 300, kTopo + 21, 120, true);
    lbRepeticaoCio = rotuloLivre(p, "lbRepeticaoCio", 112, kTopo + 48, 150, true, CorTColor(5531122));
    lbRepeticaoCio->setText(QStringLiteral("REPETIÇÃO DE CIO"));
    lbDadosRepCio = rotuloLivre(p, "lbDadosRepCio", 270, kTopo + 48, 330, false);
    lbLactante = rotuloLivre(p, "lbLactante", 112, kTopo + 48, 150, true, CorTColor(5531122));
    lbLactante->setText(QStringLiteral("MATRIZ LACTANTE"));

    seSala = cria<TvdSearch>(p, QStringLiteral("seSala"), kCampo, 0, 170);
    stSala = rotulo(p, "stSala", QStringLiteral("&Localização"), seSala, kRotulo, 0);
    stSala->vdGenero = geFeminino;
    edBaia = cria<TvdEdit>(p, QStringLiteral("edBaia"), kCampo + 260, 0, 80);
    LimitaPelaColuna(edBaia, QStringLiteral("emrCobertura"), QStringLiteral("nuBaia"));
    stBaia = rotulo(p, "stBaia", QStringLiteral("Baia"), edBaia, kCampo + 200, 0, 55);
    stBaia->vdGenero = geFeminino;

    PesoMatriz = cria<TvdMoney>(p, QStringLiteral("PesoMatriz"), kCampo, 0, 80);
    PesoMatriz->SetvdDecimals(2);
    PesoMatriz->SetvdPermitionToEmpty(true);
    PesoMatriz->OnExit = saida([this] { PesoMatrizExit(); });
    stPesoMatriz = rotulo(p, "stPesoMatriz", QStringLiteral("&Peso da matriz"), PesoMatriz, kRotulo, 0);
    EspessuraToucinhoMatriz = cria<TvdMoney>(p, QStringLiteral("EspessuraToucinhoMatriz"), kCampo + 300, 0, 60);
    EspessuraToucinhoMatriz->SetvdDecimals(0);
    EspessuraToucinhoMatriz->SetvdPermitionToEmpty(true);
    EspessuraToucinhoMatriz->OnExit = saida([this] { EspessuraToucinhoMatrizExit(); });
    stEspessuraToucinhoMatriz = rotulo(p, "stEspessuraToucinhoMatriz", QStringLiteral("&Esp. toucinho"), EspessuraToucinhoMatriz,
                                       kCampo + 200, 0, 99);
    stEspessuraToucinhoMatriz->vdGenero = geFeminino;
    // The score list and the backfat edit share one place and one label. Validation tells which of
    // them is in use by the label's focus control.
    cbScoreCorporal = cria<TvdComboBox>(p, QStringLiteral("cbScoreCorporal"), kCampo + 300, 0, 60);
    cbScoreCorporal->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5")});
    // -1 means no score, apart from the valid score 0. Items 0 to 5 stand at the index of their
    // own value, and PreencheCampos uses a stored score directly as the index.
    cbScoreCorporal->setCurrentIndex(-1);

    PrevisaoParto = cria<TvdDate>(p, QStringLiteral("PrevisaoParto"), kCampo, 0, 110);
    // Read-only because the date is worked out from the covering date and never typed.
    PrevisaoParto->setReadOnly(true);
    stPrevisaoParto = rotulo(p, "stPrevisaoParto", QStringLiteral("Previsão de parto"), PrevisaoParto, kRotulo, 0);
    stPrevisaoParto->vdGenero = geFeminino;

    seGrupoCobertura = cria<TvdSearch>(p, QStringLiteral("seGrupoCobertura"), kCampo, 0, 170);
    stGrupoCobertura = rotulo(p, "stGrupoCobertura", QStringLiteral("Grupo de Cobertura"), seGrupoCobertura, kRotulo, 0);
    seGrupoCobertura->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { eventoOnAfterCreateForm(s, f); };
    seGrupoCobertura->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        eventoOnAfterCreateForm(s, f);
        if (auto* sala = qobject_cast<TfmrCadSalaIAE*>(f)) ConfiguraCadastroSala(sala, {QStringLiteral("C")});
    };
    seSala->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };

    edObs = cria<TvdEdit>(p, QStringLiteral("edObs"), kCampo, 0, 450);
    edObs->setMaxLength(100);
    stObs = rotulo(p, "stObs", QStringLiteral("O&bservações"), edObs, kRotulo, 0);
    stObs->vdGenero = geFeminino;

    cbFicha = new TvdCheckBox(QStringLiteral("&Enviar matriz para a lista de fichas a imprimir"), p);
    cbFicha->setObjectName(QStringLiteral("cbFicha"));
    cbFicha->setGeometry(kRotulo, 0, 400, 20);

    lbAvisoAlteracao = rotuloLivre(p, "lbAvisoAlteracao", kRotulo, 0, kLarguraMontas, true, CorTColor(5531122));
    lbAvisoAlteracao->setText(QStringLiteral("Algumas informações não podem ser alteradas, pois já tem operação posterior"));
    lbAvisoAlteracao->hide();
}

void TfmrCadCoberturaIAE::FormCreate() {
    TfmrBaseMatrizIAE::FormCreate();
    // Taken once the base creation is done and before dispoeCampos resizes the form, which later
    // uses this height as its upper bound.
    m_alturaProjeto = height();
    const QString semen = Traduz(QStringLiteral("Sêmen"));
    const QString reprodutor = ContextoGranja.TermoReprodutor();
    TPresetPesquisa m;
    m.vdTableName = QStringLiteral("emrMatriz");
    m.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    // Extra columns are written as field;title;width, as in nuCiclos with its title and 35.
    ConfiguraPesquisaMatriz(m, Traduz(QStringLiteral("Matrizes Vazias/Gestantes")), {}, true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("UltimaOperacao;") + Traduz(QStringLiteral("Última Operação")) + QStringLiteral(";100"),
                             QStringLiteral("EstadoReprodutivo;") + Traduz(QStringLiteral("Estado Reprod.")) + QStringLiteral(";100"),
                             QStringLiteral("Dias;") + Traduz(QStringLiteral("Dias")) + QStringLiteral(";35")});
    AplicaPresetPesquisa(seMatriz, m);
    for (TLinhaServico& s : Servicos) {
        TPresetPesquisa r;
        r.vdTableName = QStringLiteral("emrReprodutor");
        r.vdPrimaryKeyName = QStringLiteral("cdReprodutor");
        // The helper for the sow lookup serves the boars too; the table and key set just above
        // make the difference.
        ConfiguraPesquisaMatriz(r, reprodutor + QLatin1Char('/') + semen, {}, true,
                                {QStringLiteral("Semen;") + semen + QStringLiteral("?;60")});
        AplicaPresetPesquisa(s.reprodutor, r);
        TPresetPesquisa f;
        f.vdSearchFormCaption = Traduz(QStringLiteral("Funcionários"));
        f.vdTableName = QStringLiteral("emrFuncionario");
        f.vdPrimaryKeyName = QStringLiteral("cdFuncionario");
        f.colunas = {{QStringLiteral("cdFuncionario"), Traduz(QStringLiteral("Código")), 45},
                     {QStringLiteral("nmFuncionario"), Traduz(QStringLiteral("Nome")), 250}};
        // An employee is found by code or by name, but the next line narrows the text shown in the
        // control to the name.
        f.vdSearchFields = f.vdTextFields = {QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario")};
        f.vdTextFields = {QStringLiteral("nmFuncionario")};
        f.vdOrderFields = {QStringLiteral("nmFuncionario")};
        AplicaPresetPesquisa(s.funcionario, f);
    }
    stReprodutor->setText(QStringLiteral("&") + reprodutor + QLatin1Char('/') + semen);
    stReprodutor->vdGenero = geMasculino;
}

void TfmrCadCoberturaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrCobertura"));
    SetCampoChave(QStringLiteral("cdCobertura"));
    SetOperacaoMatriz(QLatin1Char('C'));
    ControleChave = nullptr;
}

void TfmrCadCoberturaIAE::CarregaParametrosValidacao() {
    // Every mode and no phase: the mating also tests rows of the screens of the events after it.
    qyParam.SetConnection(Ciclo.Conexao());
    qyParam.Close();
    qyParam.SQL() = SQLParametrosValidacao(PegaNomeTela());
    qyParam.Open();
}

// The list joins the covering's rows with those of the reproductive losses and the farrowing,
// because the interval to a later event is held against that event's row. A name outside the list,
// an empty one included, raises EvdErro.
TLimitesValidacao TfmrCadCoberturaIAE::limites(const QString& nmCampo) {
    const TLimiteLido* campo = LimiteDaLista(
        {&kNascCoberturaMarra, &kRepCioCobertura, &kAbortoCobertura, &kCioMarraCobertura, &kCoberturaCobertura,
         &kDesmameCobertura, &kPesoMarraCobertura, &kPesoMatrizCobertura, &kEspessuraCobertura,
         &LimitePerdaReprodutiva(TipoOcorrencia::RepeticaoCio), &LimitePerdaReprodutiva(TipoOcorrencia::Aborto),
         &LimitePerdaReprodutiva(TipoOcorrencia::FalsaPrenhez), &LimiteGestacaoParto(true), &LimiteGestacaoParto(false)},
        nmCampo);
    if (!campo) throw EvdErro(QStringLiteral("Parâmetro de validação não encontrado."));
    // This places qyParam on the row that the next line reads, so the two must stay together.
    LocalizaParametroValidacao(*campo);
    return LimitesDoRegistro(qyParam);
}

void TfmrCadCoberturaIAE::configuraPesquisas() {
    TvdConnection* c = Ciclo.Conexao();
    for (TvdSearch* s : {seMatriz, seSala, seGrupoCobertura}) s->SetvdConnection(c);
    for (TLinhaServico& s : Servicos) {
        s.reprodutor->SetvdConnection(c);
        s.funcionario->SetvdConnection(c);
    }
    const bool insercao = Operacao() == QLatin1Char('I');
    // A new covering chooses among the sows that may be covered. An existing one lists its own sow
    // by key, as she may no longer be among them.
    if (insercao) {
        mrSQLFirebird.RetornaMatrizesVaziasCobertura();
        mrSQLFirebird.RetornaMatrizesParaCobertura(seMatriz->Config.vdSQL);
    } else if (dsDadosCad && !dsDadosCad->IsEmpty()) {
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.cdMatriz = dsDadosCad->FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
        mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, f);
    }
    TFiltroReprodutores fr;
    // The situation filter applies to new coverings alone: an old record may name a boar that has
    // left the herd since, and he must still be found.
    fr.situacoes = insercao ? QStringLiteral("A") : QString();
    fr.ordem = 2;
    QStringList reprodutores;
    mrSQLFirebird.RetornaReprodutores(reprodutores, fr);
    // An edited record keeps the employees it names even when they left.
    QString funcionariosGravados;
    if (!insercao && dsDadosCad && !dsDadosCad->IsEmpty()) {
        TvdQuery q(c);
        q.SQL() << QStringLiteral("SELECT cdFuncionario FROM emrMonta WHERE cdFuncionario IS NOT NULL AND cdCobertura = ") +
                       TmrCustomSQL::CodigoSQL(PegaValorChave());
        q.Open();
        // Starting the list with -1 keeps the SQL valid when the record names no employee, since
        // an empty IN () is a syntax error.
        QStringList cds{QStringLiteral("-1")};
        for (q.First(); !q.Eof(); q.Next()) cds << QString::number(q.Fields(0).AsInteger());
        funcionariosGravados = QStringLiteral(" OR cdFuncionario IN (") + cds.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // With employees 7 and 12 on record the condition becomes (flAtivo = 'S' OR cdFuncionario IN
    // (-1,7,12)). The parentheses keep the OR within the company filter; without them, AND would
    // bind first and the listed codes would escape it.
    const QStringList funcionarios{QStringLiteral("SELECT cdFuncionario, nmFuncionario FROM emrFuncionario"),
                                   QStringLiteral("WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(ContextoGranja.cdEmpresa) +
                                       QStringLiteral(" AND (flAtivo = 'S'") + funcionariosGravados + QLatin1Char(')'),
                                   QStringLiteral("ORDER BY nmFuncionario")};
    for (TLinhaServico& s : Servicos) {
        s.reprodutor->Config.vdSQL = reprodutores;
        s.funcionario->Config.vdSQL = funcionarios;
    }
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, RetornaNomeFase(1));
    sala.vdTableName = QStringLiteral("emrSala");
    sala.vdPrimaryKeyName = QStringLiteral("cdSala");
    sala.vdFormName = QStringLiteral("fmrCadSalaIAE");
    AplicaPresetPesquisa(seSala, sala);
    // The list's SQL is written after the preset has been applied, so that the preset cannot
    // replace it.
    mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {1});
    TPresetPesquisa grupo;
    ConfiguraPesquisaGrupoCobertura(grupo);
    grupo.vdFormName = QStringLiteral("fmrCadGrupoCoberturaIAE");
    AplicaPresetPesquisa(seGrupoCobertura, grupo);
    mrSQLFirebird.RetornaGruposCobertura(seGrupoCobertura->Config.vdSQL);
}

void TfmrCadCoberturaIAE::PreparaTela() {
    // Creation must be over first: FormCreate applies its own presets to the lookups, and they
    // would replace the lists configured below.
    GaranteCriacao();
    TCursorEspera cursor;
    SetaInfoTabela();  // the record's key is read before the base preparation
    lbLactante->hide();
    lbLactante->move(lbRepeticaoCio->pos());
    const bool insercao = Operacao() == QLatin1Char('I');
    configuraPesquisas();
    seMatriz->setEnabled(insercao);
    cbFicha->setVisible(insercao);
    if (insercao) lbCiclo->clear();
    const QString loc = ContextoGranja.flLocalizacao;
    // The room and pen are used when flLocalizacao is A or M. The visibility set here is read
    // again later: a hidden room is not required, and neither it nor the pen is copied into the
    // record.
    const bool comSala = loc == QLatin1String("A") || loc == QLatin1String("M");
    for (QWidget* w : {static_cast<QWidget*>(stSala), static_cast<QWidget*>(seSala), static_cast<QWidget*>(stBaia),
                       static_cast<QWidget*>(edBaia)})
        w->setVisible(comSala);
    stSala->SetvdRequiredField(comSala);
    ConfiguraCampoEscoreCorporal(stPesoMatriz, PesoMatriz, stEspessuraToucinhoMatriz, cbScoreCorporal, EspessuraToucinhoMatriz);
    // Must come before dispoeCampos, which stacks the lower rows under the height that this gives
    // gbMontas.
    mostraServicos(ServicosVisiveis(ContextoGranja.flNuMontas));
    if (!insercao) {
        m_repeticaoCio = false;
        lbRepeticaoCio->hide();
        lbDadosRepCio->clear();
    }
    TfmrBaseMatrizIAE::PreparaTela();
    if (insercao) {
        m_repeticaoCio = false;
        lbRepeticaoCio->hide();
        lbDadosRepCio->clear();
    }
    PrevisaoParto->setEnabled(Operacao() != QLatin1Char('E'));
    // Last, because the layout depends on the visibility and group height settled above.
    dispoeCampos();
}

void TfmrCadCoberturaIAE::mostraServicos(int n) {
    // Validation and saving loop up to this number, so the rows hidden past it take no part in
    // either.
    m_servicosMostrados = n;
    for (int i = 0; i < kMaximoServicos; ++i) {
        const TLinhaServico& s = Servicos[size_t(i)];
        for (QWidget* w : {static_cast<QWidget*>(s.data), static_cast<QWidget*>(s.hora), static_cast<QWidget*>(s.reprodutor),
                           static_cast<QWidget*>(s.funcionario), static_cast<QWidget*>(s.ia)})
            w->setVisible(i < n);
    }
    // The height comes to 46 + 25n, for example 96 with two services, so the hidden rows leave no
    // gap at the bottom of the group.
    gbMontas->resize(gbMontas->width(), kTopoServicos + kMaximoServicos * kPassoServico + 6 - (kMaximoServicos - n) * kPassoServico);
}

void TfmrCadCoberturaIAE::dispoeCampos() {
    // The rows under the services, stacked without the hidden ones.
    struct TLinha {
        QList<QWidget*> controles;
    };
    // The order of this list is the order on the screen; a row is left out when all its controls
    // are hidden.
    const QList<TLinha> linhas{{{stSala, seSala, stBaia, edBaia}},
                               {{stPesoMatriz, PesoMatriz, stEspessuraToucinhoMatriz, EspessuraToucinhoMatriz, cbScoreCorporal}},
                               {{stPrevisaoParto, PrevisaoParto}},
                               {{stGrupoCobertura, seGrupoCobertura}},
                               {{stObs, edObs}},
                               {{cbFicha}},
                               {{lbAvisoAlteracao}}};
    int y = gbMontas->y() + gbMontas->height() + 12;
    for (const TLinha& l : linhas) {
        bool visivel = false;
        // isHidden is the right test here: isVisible is false for the controls of a form that is
        // not on the screen yet, and the rows would all be dropped.
        for (QWidget* w : l.controles) visivel = visivel || !w->isHidden();
        if (!visivel) continue;
        for (QWidget* w : l.controles) w->move(w->x(), w == cbFicha || w == lbAvisoAlteracao ? y + 2 : y);
        y += kPassoLinha;
    }
    // the designed height less what the hidden rows gave back, within the usual bounds
    const int necessaria = y + 10 + 26 + 20;
    // With y at 300 the rows need 356, raised to the minimum of 388. With y at 400 they need 456,
    // which passes 447 and is then limited to the designed height.
    int altura = qMax(necessaria, kAlturaMinima);
    if (altura >= kAlturaSemAjuste && m_alturaProjeto > 0) altura = qMin(altura, m_alturaProjeto);
    resize(width(), altura);
}

bool TfmrCadCoberturaIAE::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        for (int i = 0; i < kMaximoServicos; ++i) {
            const TLinhaServico& s = Servicos[size_t(i)];
            // One label heads the whole column, so its target follows the row last entered; its
            // shortcut then goes to that row and not back to the first.
            if (alvo == s.reprodutor) stReprodutor->SetFocusControl(s.reprodutor);
            else if (alvo == s.funcionario) stFuncionario->SetFocusControl(s.funcionario);
            else if (alvo == s.data && i > 0) {
                // The proposal runs inside an event filter, where an exception must not escape
                // into Qt; it is handled as in the exit handlers.
                try {
                    daCoberturaEnter(i + 1);
                } catch (const std::exception& erro) {
                    TrataExcecaoControle(erro);
                }
            }
        }
    }
    // The event goes on to the base in all cases, so the control still receives its focus
    // normally.
    return TfmrBaseMatrizIAE::eventFilter(alvo, e);
}

// As an exit handler runs, the focus is already on the next control. If that is Cancelar the
// checks are skipped, and a wrong value does not keep the user from leaving.
bool TfmrCadCoberturaIAE::saindoParaCancelar() const { return btCancelar && QApplication::focusWidget() == btCancelar; }

void TfmrCadCoberturaIAE::recusa(QWidget* foco, const QString& mensagem, const QStringList& valores) {
    ::MensagemErro(mensagem, valores);
    // Focus is moved only to a control that can take it. The exception follows in either case, so
    // callers need no return after a refusal.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

// A missing lookup, a blank text and a NULL field all give an empty string, so callers have one
// case to test. The text is looked at first: blank means no choice, whatever row the lookup may
// hold.
QString TfmrCadCoberturaIAE::codigo(TvdSearch* s, const char* campo) const {
    if (!s || s->text().trimmed().isEmpty()) return {};
    const TvdField f = s->RetornaCampo(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

void TfmrCadCoberturaIAE::ignoraRepeticaoPropria() {
    // The return to heat written with this covering shares its day and ranks after it in the
    // history; it is part of the covering, not an event after it.
    if (Operacao() != QLatin1Char('A') || OperacaoPosterior.codigo != QLatin1String("3")) return;
    bool numero = false;
    const int chave = PegaValorChave().toInt(&numero);
    if (!numero) return;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdOcorrencia FROM emrOcorrencia WHERE cdTipoOcorrencia = 3 AND cdCoberturaRelacionada = ") +
                          QString::number(chave)};
    q.Open();
    QList<int> proprias;
    for (q.First(); !q.Eof(); q.Next()) proprias << int(q.Fields(0).AsInteger());
    q.Close();
    if (proprias.isEmpty()) return;
    const QList<TLinhaHistorico>& linhas = Historico().Linhas();
    // Flag and key are compared together, since records of different kinds of event can carry the
    // same number.
    int registro = -1;
    for (int i = 0; i < linhas.size() && registro < 0; ++i)
        if (linhas.at(i).flag == QLatin1Char('C') && linhas.at(i).codigo == chave) registro = i;
    // Lines run from the newest to the oldest, so later events have smaller indexes. With another
    // event at 0, the covering's own return at 1 and the covering at 2, index 1 is skipped and
    // index 0 becomes the later event. If nothing else is left, or the covering is not in the
    // list, there is no later event.
    OperacaoPosterior = {};
    for (int i = registro - 1; i >= 0; --i) {
        const TLinhaHistorico& l = linhas.at(i);
        if (l.flag == QLatin1Char('3') && proprias.contains(l.codigo)) continue;
        OperacaoPosterior = {QString(l.flag), l.operacao, l.data};
        break;
    }
}

void TfmrCadCoberturaIAE::seMatrizvdAfterLookup(QObject* sender) {
    // The base goes first because it finds the events before and after the record; the next call
    // corrects the later one before anything below or in the date checks reads it.
    TfmrBaseMatrizIAE::seMatrizvdAfterLookup(sender);
    ignoraRepeticaoPropria();
    lbLactante->hide();
    lbRepeticaoCio->hide();
    m_repeticaoCio = false;
    lbDadosRepCio->clear();
    seSala->setEnabled(true);
    edBaia->setEnabled(true);
    // A lactating sow switches this requirement off further down, so it is put back for the next
    // one, but only where the room is shown.
    stSala->SetvdRequiredField(!stSala->isHidden());
    // Set when the last sow switched the room lookup to phase 2. When it is not set, the room
    // already chosen stays for the next sow.
    if (m_salaMaternidade) {
        // the maternity room of the last lactating sow is not the next sow's
        m_salaMaternidade = false;
        mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {1});
        seSala->vdSearchFormCaption = Traduz(QStringLiteral("Localizações")) + QStringLiteral(" - ") + RetornaNomeFase(1);
        seSala->Clear();
        edBaia->clear();
    }
    const QString cdMatriz = codigo(seMatriz, "cdMatriz");
    // LimpaCampos also comes through here with the sow emptied, so members left from the previous
    // one are reset before returning.
    if (cdMatriz.isEmpty()) {
        lbCiclo->clear();
        m_ciclo = 0;
        m_dtEntrada = m_dtNascimento = QDate();
        return;
    }
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT nuCiclos, CicloEntrada, dtEntrada, dtNascimento, flEstadoReprodutivo, cdSala, nuBaia "
                                         "FROM emrMatriz WHERE cdMatriz = ") +
                          TmrCustomSQL::CodigoSQL(cdMatriz)};
    q.Open();
    const auto data = [&](const char* c) {
        const TvdField f = q.FieldByName(QLatin1String(c));
        return f.IsNull() ? QDate() : f.AsDate();
    };
    const auto texto = [&](const char* c) {
        const TvdField f = q.FieldByName(QLatin1String(c));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    m_nuCiclosMatriz = int(q.FieldByName(QStringLiteral("nuCiclos")).AsInteger());
    const int cicloEntrada = q.FieldByName(QStringLiteral("CicloEntrada")).IsNull() ? 0 : int(q.FieldByName(QStringLiteral("CicloEntrada")).AsInteger());
    m_dtEntrada = data("dtEntrada");
    m_dtNascimento = data("dtNascimento");
    m_estadoMatriz = texto("flEstadoReprodutivo");
    const QString salaMatriz = texto("cdSala"), baiaMatriz = texto("nuBaia");
    // The query object is shared: the farrowing count and the weaning weight below run on it too,
    // so everything needed from the sow's row has been copied out by now.
    q.Close();

    QDate referencia;
    if (Operacao() == QLatin1Char('I')) {
        lbLactante->setVisible(m_estadoMatriz == QLatin1String("L"));
        const QChar anterior = OperacaoAnterior.codigo.isEmpty() ? QChar() : OperacaoAnterior.codigo.at(0);
        // A sow in state G, or one whose previous event is type 3, is covered again as a return to
        // heat. With a 3 already on record the label gives its date, and cobertura() asks for no
        // second one; otherwise the label gives the date of the previous event as the last
        // covering.
        if (m_estadoMatriz == QLatin1String("G") || anterior == QLatin1Char('3')) {
            m_repeticaoCio = true;
            lbRepeticaoCio->show();
            if (anterior == QLatin1Char('3'))
                lbDadosRepCio->setText(Traduz(QStringLiteral("Repetição de cio especial registrada em %p"), QStringLiteral("* REP_CIO_ESPECIAL"))
                                           .replace(QStringLiteral("%p"), FormataData(true, OperacaoAnterior.data)));
            else
                lbDadosRepCio->setText(Traduz(QStringLiteral("Última cobertura realizada em %p"), QStringLiteral("* COBERTURA"))
                                           .replace(QStringLiteral("%p"), FormataData(true, OperacaoAnterior.data)));
        }
        // Counted for new coverings only. The other modes read the stored Ciclo, so farrowings
        // after the covering do not change its number.
        m_ciclo = ::CoberturaRegras::CicloCobertura(mrSQLFirebird.ContaPartosNormais(q, cdMatriz), cicloEntrada);
        q.Close();
        // The previous event's key belongs to emrDesmame only when that event is a weaning. Her
        // weaning weight is then proposed for the covering, and a NULL one leaves the edit alone.
        if (!PesoMatriz->isHidden() && anterior == QLatin1Char('D') && cdOperacaoAnterior >= 0) {
            q.SQL() = QStringList{QStringLiteral("SELECT PesoMatriz FROM emrDesmame WHERE cdDesmame = ") + QString::number(cdOperacaoAnterior)};
            q.Open();
            if (!q.IsEmpty() && !q.Fields(0).IsNull()) PesoMatriz->SetValor(q.Fields(0).AsFloat());
            q.Close();
        }
        // The day up to which the cycle's coverings are counted: today for a new one, the record's
        // own day for an existing one.
        referencia = HojePrograma();
    } else if (dsDadosCad && !dsDadosCad->IsEmpty()) {
        lbLactante->setVisible(dsDadosCad->FieldByName(QStringLiteral("flCobertaNaLactacao")).AsString().trimmed() == QLatin1String("S"));
        m_ciclo = int(dsDadosCad->FieldByName(QStringLiteral("Ciclo")).AsInteger());
        referencia = dsDadosCad->FieldByName(QStringLiteral("dtCobertura")).AsDate();
    }
    // A new covering is not stored yet and is added by hand: in cycle 3 with one covering on
    // record the label reads 3/2. In the other modes the record is already in the table, so
    // nothing is added.
    const int coberturas = mrSQLFirebird.ContaCoberturas(q, cdMatriz, {}, referencia, QString::number(m_ciclo)) +
                           (Operacao() == QLatin1Char('I') ? 1 : 0);
    lbCiclo->setText(QString::number(m_ciclo) + QLatin1Char('/') + QString::number(coberturas));
    if (!lbLactante->isHidden()) {
        // a lactating sow stays in her maternity room
        m_salaMaternidade = true;
        mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {2});
        seSala->vdSearchFormCaption = Traduz(QStringLiteral("Localizações")) + QStringLiteral(" - ") + RetornaNomeFase(2);
        if (!salaMatriz.isEmpty()) seSala->PesquisaCodigo(salaMatriz);
        else seSala->Clear();
        edBaia->setText(baiaMatriz);
        // The disabled state is read again by PreencheCampos, which then leaves the stored room
        // and pen out and keeps those of the sow.
        seSala->setEnabled(false);
        edBaia->setEnabled(false);
        stSala->SetvdRequiredField(false);
    }
}

void TfmrCadCoberturaIAE::daCoberturaExit() {
    if (saindoParaCancelar()) return;
    const QDate data = daCobertura->GetData();
    if (!data.isValid()) return;
    // Without a sow there are no events to compare with, so the date is held against today alone.
    if (codigo(seMatriz, "cdMatriz").isEmpty()) {
        ValidaDataFutura(daCobertura);
        return;
    }
    ValidaDataEvento(daCobertura, data, OperacaoAnterior, OperacaoPosterior, QStringLiteral("Cobertura"));
    const bool temAnterior = OperacaoAnterior.data.isValid();
    // Covers a sow whose previous event is older than her entry. With the event on 1 March and the
    // entry on 10 March, 5 March follows the event but is refused here, emptied and focused again.
    if (temAnterior && m_dtEntrada.isValid() && m_dtEntrada > OperacaoAnterior.data && data < m_dtEntrada) {
        ::MensagemErro(QStringLiteral("A data de \"%p\" deve ser maior do que a data de \"%p\":  %p."),
                       {Traduz(QStringLiteral("Repetição de Cio")), Traduz(QStringLiteral("Entrada na Granja")), FormataData(false, m_dtEntrada)});
        daCobertura->SetData(QDate());
        daCobertura->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    const QString animal = semAtalho(stMatriz->text()).toLower();
    // For a new covering the sow's own counter tells whether she is a gilt. For an existing one it
    // may have moved on since, so the record's cycle decides: 1 is her first.
    const bool marra = Operacao() == QLatin1Char('I') ? m_nuCiclosMatriz == 0 : m_ciclo == 1;
    if (marra && m_dtNascimento.isValid())
        ValidaLimitesCampo(limites(QStringLiteral("Nasc_CoberturaMarra")), daCobertura, stDataCobertura, int(m_dtNascimento.daysTo(data)),
                           ContextoGranja.TermoMarra().toLower(), QStringLiteral("Nascimento"), QStringLiteral("Cobertura"), m_dtNascimento);
    if (temAnterior) {
        // The kind of the previous event picks the limit row; an empty name means that this kind
        // has no interval to hold.
        const QString campo = CampoIntervaloAnterior(OperacaoAnterior.codigo.isEmpty() ? QChar() : OperacaoAnterior.codigo.at(0));
        if (!campo.isEmpty())
            ValidaLimitesCampo(limites(campo), daCobertura, stDataCobertura, int(OperacaoAnterior.data.daysTo(data)), animal,
                               OperacaoAnterior.nome, QStringLiteral("Cobertura"), OperacaoAnterior.data);
    }
    // Tested whenever a later event exists, also while the frozen date cannot change: the
    // interval to it is what an edited covering must still respect.
    if (OperacaoPosterior.data.isValid()) {
        const QString campo = CampoIntervaloPosterior(OperacaoPosterior.codigo.isEmpty() ? QChar() : OperacaoPosterior.codigo.at(0));
        ValidaLimitesCampo(limites(campo), daCobertura, stDataCobertura, int(data.daysTo(OperacaoPosterior.data)), animal,
                           QStringLiteral("Cobertura"), OperacaoPosterior.nome, OperacaoAnterior.data);
    }
    // Reached when no check above has thrown, so a refusal leaves the earlier forecast standing.
    // The gestation length is cut to whole days: with 114 days, 1 March gives 23 June.
    PrevisaoParto->SetData(data.addDays(int(ContextoGranja.DiasGestacao_R)));
    if (Operacao() == QLatin1Char('A')) ValidaDataCobertura(2);
}

void TfmrCadCoberturaIAE::ValidaDataCobertura(int k) {
    if (k < 2 || k > kMaximoServicos || saindoParaCancelar()) return;
    const TLinhaServico& s = Servicos[size_t(k - 1)];
    if (!daCobertura->GetData().isValid() || codigo(seMatriz, "cdMatriz").isEmpty()) return;
    const QDate data = s.data->GetData();
    // An empty or hidden date is passed over, but the chain below still goes on to the next
    // service.
    if (data.isValid() && !s.data->isHidden()) {
        ValidaDataFutura(s.data);
        // The comparison is with the service directly before, at index k - 2, not with the first
        // one.
        const auto r = AvaliaDataServico(Servicos[size_t(k - 2)].data->GetData(), data);
        if (r != TRecusaDataServico::Nenhuma) recusa(s.data, MensagemDataServico(r, k));
    }
    // In mode A the call repeats for the next service up to kMaximoServicos; a refusal throws and
    // so ends the chain at the first wrong date.
    if (Operacao() == QLatin1Char('A') && k < kMaximoServicos) ValidaDataCobertura(k + 1);
}

void TfmrCadCoberturaIAE::daCoberturaEnter(int k) {
    if (Operacao() != QLatin1Char('I') || k < 2 || k > kMaximoServicos) return;
    const TLinhaServico& antes = Servicos[size_t(k - 2)];
    const TLinhaServico& s = Servicos[size_t(k - 1)];
    // Nothing is proposed until the service before has a date, and a date already entered is not
    // overwritten.
    if (!antes.data->GetData().isValid() || s.data->GetData().isValid()) return;
    s.data->SetData(PropoeDataServico(antes.data->GetData(), antes.hora->GetHora()));
    const QString reprodutor = codigo(antes.reprodutor, "cdReprodutor");
    // The boar and the employee are carried over from the service before as a starting point. An
    // empty one is skipped, which leaves the control as it was.
    if (!reprodutor.isEmpty()) s.reprodutor->PesquisaCodigo(reprodutor);
    const QString funcionario = codigo(antes.funcionario, "cdFuncionario");
    if (!funcionario.isEmpty()) s.funcionario->PesquisaCodigo(funcionario);
    // Focus is set only if it has gone elsewhere. The FocusIn this causes comes back through the
    // event filter, and a date filled in above makes that second call return at once.
    if (QApplication::focusWidget() != s.data) s.data->setFocus(Qt::OtherFocusReason);
    s.data->selectAll();
}

void TfmrCadCoberturaIAE::seReprodutorvdAfterLookup(int k) {
    if (k < 1 || k > kMaximoServicos) return;
    const TLinhaServico& s = Servicos[size_t(k - 1)];
    if (s.reprodutor->text().trimmed().isEmpty()) return;
    const QString insem = codigo(s.reprodutor, "flUtilizadoEmInseminacao");
    // Used in insemination, the choice ticks the mark, and semen also locks it. Otherwise the mark
    // is cleared but stays open, so it can still be ticked for this service.
    if (insem == QLatin1String("S")) {
        s.ia->SetChecked(true);
        s.ia->setEnabled(codigo(s.reprodutor, "flEhSemen") != QLatin1String("S"));
    } else {
        s.ia->SetChecked(false);
        s.ia->setEnabled(true);
    }
}

void TfmrCadCoberturaIAE::PesoMatrizExit() {
    // The weight is cut to a whole number before the test, so an empty edit and a value such as
    // 0.75 are both left unchecked.
    if (saindoParaCancelar() || qint64(PesoMatriz->GetValor()) == 0) return;
    // The stored cycle starts at 1 and the sow's counter at 0; taking 1 off puts both on the same
    // scale, so cycle 1 counts as a gilt in the other modes.
    const bool marra = (Operacao() == QLatin1Char('I') ? m_nuCiclosMatriz : m_ciclo - 1) == 0;
    const QString operacao = marra ? QStringLiteral("Peso da ") + ContextoGranja.TermoMarra().toLower() : QStringLiteral("Peso da matriz");
    ValidaLimitesEdicao(limites(marra ? QStringLiteral("PesoMarra") : QStringLiteral("PesoMatriz")), PesoMatriz, stPesoMatriz,
                        PesoMatriz->GetValor(), operacao, QStringLiteral("Kg"), 3);
}

void TfmrCadCoberturaIAE::EspessuraToucinhoMatrizExit() {
    // The edit is hidden where the body score takes its place, and 0 counts as not measured.
    if (saindoParaCancelar() || EspessuraToucinhoMatriz->isHidden() || EspessuraToucinhoMatriz->GetValor() == 0) return;
    ValidaLimitesEdicao(limites(QStringLiteral("EspessuraToucinhoMatriz")), EspessuraToucinhoMatriz, stEspessuraToucinhoMatriz,
                        EspessuraToucinhoMatriz->GetValor(), QStringLiteral("Espessura do toucinho da matriz"), QStringLiteral("mm"), 0);
}

void TfmrCadCoberturaIAE::validaPresencaReprodutor(int k) {
    const TLinhaServico& s = Servicos[size_t(k - 1)];
    const QString cd = codigo(s.reprodutor, "cdReprodutor");
    const QDate data = s.data->GetData();
    if (cd.isEmpty() || !data.isValid()) return;
    TmrCustomSQL::TPresencaReprodutor r;
    if (!mrSQLFirebird.RetornaPresencaReprodutor(qyGeral(), cd, r)) return;
    const auto presenca = AvaliaPresencaReprodutor(data, r.dtEntrada, r.dtSaida);
    if (presenca == TPresencaReprodutor::Presente) return;
    // The message needs the date that explains the refusal: the entry when he had not come yet,
    // otherwise the exit. Services are tested one by one with their own dates, because a boar can
    // be present for the first and gone by the second.
    const QDate quando = presenca == TPresencaReprodutor::AindaNaoEntrou ? r.dtEntrada : r.dtSaida;
    recusa(s.reprodutor, MensagemPresencaReprodutor(presenca), {ContextoGranja.TermoReprodutor().toLower(), r.Id1, FormataData(false, quando)});
}

void TfmrCadCoberturaIAE::ValidaCamposObrigatorios() {
    // Called directly and not through saida, so a refused date throws out of here and stops the
    // confirmation. It also covers a date that was never left, for which the exit handler has not
    // run.
    daCoberturaExit();
    const auto obrigatorio = [this](TvdStaticText* st, QWidget* campo) {
        recusa(campo, Traduz(MsgCampoObrigatorio, QStringLiteral("uvdConst_msg_eCampoObrigatorio")), {semAtalho(st->text())});
    };
    if (codigo(seMatriz, "cdMatriz").isEmpty()) obrigatorio(stMatriz, seMatriz);
    // A lactating sow keeps her room with the lookup disabled, so the room is asked for only while
    // it can be chosen.
    if (!stSala->isHidden() && stSala->vdRequiredField() && seSala->isEnabled() && codigo(seSala, "cdSala").isEmpty())
        obrigatorio(stSala, seSala);
    // Unlike obrigatorio, this shows no message of its own and moves no focus: the text travels in
    // the exception to whoever catches it.
    const auto erroObrigatorio = [](TvdStaticText* st) {
        throw EvdErro(Traduz(MsgCampoObrigatorio, QStringLiteral("uvdConst_msg_eCampoObrigatorio"))
                          .replace(QStringLiteral("%p"), semAtalho(st->text())));
    };
    if (!daCobertura->GetData().isValid()) erroObrigatorio(stDataCobertura);
    if (codigo(seReprodutor, "cdReprodutor").isEmpty()) erroObrigatorio(stReprodutor);
    validaPresencaReprodutor(1);
    // A later service may be left wholly empty, but once anything in its row is filled, both the
    // date and the boar are needed. The employee and the time remain optional.
    for (int k = 2; k <= m_servicosMostrados; ++k) {
        const TLinhaServico& s = Servicos[size_t(k - 1)];
        const bool data = s.data->GetData().isValid();
        const bool reprodutor = !codigo(s.reprodutor, "cdReprodutor").isEmpty();
        const bool funcionario = !codigo(s.funcionario, "cdFuncionario").isEmpty();
        const bool hora = s.hora->GetHora().isValid();
        const bool ia = s.ia->Checked();
        if (!data && (reprodutor || funcionario || hora || ia)) recusa(s.data, kMsgFinalizaMonta, {semAtalho(stDataCobertura->text())});
        if (!reprodutor && (data || funcionario || hora || ia)) recusa(s.reprodutor, kMsgFinalizaMonta, {semAtalho(stReprodutor->text())});
        const TLinhaServico& antes = Servicos[size_t(k - 2)];
        // Date and time are compared with those of the service before; the refusal uses the
        // message for two services on the same day.
        if (!HoraServicoAceita(antes.data->GetData(), antes.hora->GetHora(), s.data->GetData(), s.hora->GetHora()))
            recusa(s.hora, MensagemMesmoDia(k));
        // Returns at once for an empty row, since it needs both a boar and a date.
        validaPresencaReprodutor(k);
    }
    // The question comes after the checks of the sow, the room and the services, so the user is
    // not asked to accept a covering that these would still refuse.
    if (Operacao() == QLatin1Char('I') && m_estadoMatriz == QLatin1String("L") && ::MensagemConfirmacao(kMsgLactante) != 6)
        throw EAbortSilencioso();
    // The score is demanded when the shared label points to the list, which means that the score
    // and not the backfat is in use; index -1 is no choice.
    if (stEspessuraToucinhoMatriz->vdRequiredField() && stEspessuraToucinhoMatriz->FocusControl() == cbScoreCorporal &&
        !cbScoreCorporal->isHidden() && cbScoreCorporal->currentIndex() < 0)
        obrigatorio(stEspessuraToucinhoMatriz, cbScoreCorporal);
}

TmrCustomSQL::TCoberturaMatriz TfmrCadCoberturaIAE::cobertura() {
    TmrCustomSQL::TCoberturaMatriz c;
    c.cdEmpresa = vdAplicacao.GetEmpresa();
    c.cdMatriz = codigo(seMatriz, "cdMatriz");
    c.ciclo = m_ciclo;
    if (Operacao() == QLatin1Char('A') && dsDadosCad && !dsDadosCad->IsEmpty()) {
        // the record's registration day with the time of the change
        const TvdField r = dsDadosCad->FieldByName(QStringLiteral("dtRegistro"));
        c.dtRegistro = QDateTime(r.IsNull() ? QDate::currentDate() : r.AsDate(), QTime::currentTime());
    }
    // Shown rows that were left empty go along too, with an invalid date and empty codes, so
    // numero stays equal to the row's place on the screen.
    for (int i = 0; i < m_servicosMostrados; ++i) {
        const TLinhaServico& s = Servicos[size_t(i)];
        TmrCustomSQL::TServicoCobertura v;
        v.numero = i + 1;
        v.cdReprodutor = codigo(s.reprodutor, "cdReprodutor");
        v.cdFuncionario = codigo(s.funcionario, "cdFuncionario");
        v.data = s.data->GetData();
        v.hora = s.hora->GetHora();
        v.inseminacao = s.ia->Checked();
        c.servicos << v;
    }
    // Hidden measures are left out, and the structure then keeps its default for them; the room
    // and pen below follow the same rule.
    if (!PesoMatriz->isHidden()) c.PesoMatriz = PesoMatriz->GetValor();
    if (!EspessuraToucinhoMatriz->isHidden()) c.EspessuraToucinhoMatriz = EspessuraToucinhoMatriz->GetValor();
    c.ScoreCorporal = ScoreCorporalEscolhido(cbScoreCorporal);
    c.Obs = edObs->text();
    if (!seSala->isHidden()) {
        c.cdSala = codigo(seSala, "cdSala");
        c.nuBaia = edBaia->text();
    }
    c.cdGrupoCobertura = codigo(seGrupoCobertura, "cdGrupoCobertura");
    const QChar anterior = OperacaoAnterior.codigo.isEmpty() ? QChar() : OperacaoAnterior.codigo.at(0);
    QDate desmame;
    // The weaning is looked for relative to the first service's date. The row stays on the shared
    // query, so its date is read before the Close below; when none is found, the date passed on is
    // invalid.
    if (mrSQLFirebird.RetornaUltimoDesmame(qyGeral(), c.cdMatriz, c.Primeiro().data)) {
        const TvdField f = qyGeral().FieldByName(QStringLiteral("Data"));
        if (!f.IsNull()) desmame = f.AsDate();
    }
    qyGeral().Close();
    c.IDCobertura = IntervaloDesmameCobertura(m_ciclo, anterior, c.Primeiro().data, desmame);
    c.definePrimeiraCobertura = DefinePrimeiraCobertura(anterior);
    // The lactation and the return to heat are reported for new coverings alone, so altering a
    // record does not ask for them again.
    c.lactante = Operacao() == QLatin1Char('I') && m_estadoMatriz == QLatin1String("L");
    c.enviaFicha = !cbFicha->isHidden() && cbFicha->Checked();
    // Asks for a return to heat to be written with the covering. When the previous event is itself
    // a 3, it is already on record and a second would double it.
    c.repeticaoCio = Operacao() == QLatin1Char('I') && m_repeticaoCio && anterior != QLatin1Char('3');
    if (cdOperacaoAnterior >= 0) c.cdCoberturaAnterior = QString::number(cdOperacaoAnterior);
    return c;
}

void TfmrCadCoberturaIAE::GravaDados() {
    TfmrBaseMatrizIAE::GravaDados();
    // Checked once more before the values are gathered: a refusal throws here, and the covering is
    // not written.
    daCoberturaExit();
    const TmrCustomSQL::TCoberturaMatriz c = cobertura();
    // An alteration also passes on whether a later event exists, the same condition under which
    // PreencheCampos locks the dates of the services.
    if (Operacao() == QLatin1Char('I')) mrSQLFirebird.InsereCoberturaMatriz(qyGeral(), Codigo(), c);
    else mrSQLFirebird.AlteraCoberturaMatriz(qyGeral(), PegaValorChave(), c, OperacaoPosterior.data.isValid());
}

void TfmrCadCoberturaIAE::ExcluiDados() {
    // Rows that depend on the covering go before the covering itself. What this returns must be
    // kept until the end, because the sow is restored from it after the base has removed the
    // record.
    const auto excluida = mrSQLFirebird.ExcluiDependentesCobertura(qyGeral(), PegaValorChave());
    TfmrBaseMatrizIAE::ExcluiDados();
    mrSQLFirebird.RestauraMatrizSemCobertura(qyGeral(), excluida);
}

void TfmrCadCoberturaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery& d = *dsDadosCad;
    const auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    // The sow comes first: her lookup finds the later event read on the next line and decides
    // whether the room and pen remain enabled, which is tested further down.
    seMatriz->PesquisaCodigo(campo("cdMatriz").AsString().trimmed());
    const bool posterior = OperacaoPosterior.data.isValid();
    lbAvisoAlteracao->setVisible(posterior);
    qyMontas.SetConnection(Ciclo.Conexao());
    qyMontas.Close();
    // Reading in key order puts the services back into the rows in the order of their keys;
    // services past kMaximoServicos are not loaded.
    qyMontas.SQL() = QStringList{QStringLiteral("SELECT * FROM emrMonta WHERE cdCobertura = ") + TmrCustomSQL::CodigoSQL(PegaValorChave()) +
                                 QStringLiteral(" ORDER BY cdMonta")};
    qyMontas.Open();
    int i = 0;
    for (qyMontas.First(); !qyMontas.Eof() && i < kMaximoServicos; qyMontas.Next(), ++i) {
        const TLinhaServico& s = Servicos[size_t(i)];
        const auto m = [&](const char* nome) { return qyMontas.FieldByName(QString::fromLatin1(nome)); };
        if (!m("dtMonta").IsNull()) s.data->SetData(m("dtMonta").AsDate());
        // With a later event on record the dates are frozen, while the boar, employee and time can
        // still be corrected.
        s.data->setEnabled(!posterior);
        if (!m("cdReprodutor").IsNull()) s.reprodutor->PesquisaCodigo(m("cdReprodutor").AsString().trimmed());
        if (!m("cdFuncionario").IsNull()) s.funcionario->PesquisaCodigo(m("cdFuncionario").AsString().trimmed());
        if (!m("horaMonta").IsNull()) s.hora->SetHora(m("horaMonta").AsDateTime().time());
        // Must follow the boar, whose lookup handler sets the mark from his own data; the stored
        // mark then has the last word.
        s.ia->SetChecked(m("flInseminacao").AsString().trimmed() == QLatin1String("S"));
    }
    qyMontas.Close();
    m_coberturaGravada = campo("dtCobertura").IsNull() ? QDate() : campo("dtCobertura").AsDate();
    // The forecast is rebuilt from the covering's own date, since the exit handler that normally
    // fills it has not run for a loaded record.
    if (m_coberturaGravada.isValid()) PrevisaoParto->SetData(m_coberturaGravada.addDays(int(ContextoGranja.DiasGestacao_R)));
    edObs->setText(campo("Obs").IsNull() ? QString() : campo("Obs").AsString().trimmed());
    if (!campo("PesoMatriz").IsNull()) PesoMatriz->SetValor(campo("PesoMatriz").AsFloat());
    if (!campo("EspessuraToucinhoMatriz").IsNull()) EspessuraToucinhoMatriz->SetValor(campo("EspessuraToucinhoMatriz").AsFloat());
    if (!campo("ScoreCorporal").IsNull()) cbScoreCorporal->setCurrentIndex(int(campo("ScoreCorporal").AsInteger()));
    // A disabled room lookup already holds the room of a lactating sow, which the stored one must
    // not replace.
    if (seSala->isEnabled() && !campo("cdSala").IsNull()) seSala->PesquisaCodigo(campo("cdSala").AsString().trimmed());
    if (edBaia->isEnabled() && !campo("nuBaia").IsNull()) edBaia->setText(campo("nuBaia").AsString().trimmed());
    if (!campo("cdGrupoCobertura").IsNull()) seGrupoCobertura->PesquisaCodigo(campo("cdGrupoCobertura").AsString().trimmed());
    // Laid out again because the notice about a later event may just have appeared or gone, and
    // its row with it.
    dispoeCampos();
}

void TfmrCadCoberturaIAE::limpaServico(int k, bool tudo) {
    const TLinhaServico& s = Servicos[size_t(k - 1)];
    s.hora->clear();
    // Without tudo the time alone is cleared, which is how the first service keeps its values for
    // the next sow.
    if (!tudo) return;
    s.data->SetData(QDate());
    s.reprodutor->Clear();
    s.funcionario->Clear();
    s.ia->SetChecked(false);
    // Semen locks the mark, and an emptied lookup does not unlock it, because its handler returns
    // early on blank text.
    s.ia->setEnabled(true);
}

void TfmrCadCoberturaIAE::LimpaCampos() {
    TfmrBaseMatrizIAE::LimpaCampos();
    // The first service's date, boar, employee and I.A., the room and the group stay for the next sow.
    seMatriz->Clear();
    limpaServico(1, false);
    // Goes through all the rows, the hidden ones included, so that no old value is left if more
    // rows are shown later.
    for (int k = 2; k <= kMaximoServicos; ++k) limpaServico(k, true);
    edObs->clear();
    PesoMatriz->clear();
    EspessuraToucinhoMatriz->clear();
    cbScoreCorporal->setCurrentIndex(-1);
    PrevisaoParto->SetData(QDate());
    edBaia->clear();
    m_repeticaoCio = false;
    m_ciclo = 0;
    m_estadoMatriz.clear();
    seMatrizvdAfterLookup(seMatriz);  // no sow: no history, no labels
}

void TfmrCadCoberturaIAE::FormClose() {
    // Both settings are made before the base close, so they are in place when it runs.
    SetAtualizaContadoresAlerta(true);
    SetAtualizaContadorPainel(false, 0);
    TfmrBaseMatrizIAE::FormClose();
}
