/*
 * Runs the dialog that records, changes or deletes one piglet movement in emrMovMaternidade, with
 * a donor sow, a receiving sow or both. Choosing a sow runs her after-lookup handler, which loads
 * HistoricoDoadora or HistoricoReceptora; the balance labels, the age row, the date checks and the
 * record to be written are then derived from these two structs. A receiver whose search row has no
 * cdParto switches on MaeDeLeite, which locks the date and asks for a room. PreparaTela has to
 * supply the connection before a lookup or a limits query can run. Refusals in validation, writing
 * and deletion show a message and leave by throwing EAbortSilencioso.
 */
#include "events/sows/TfmrCadMovimentacaoLeitaoIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/NomesEventos.h"
#include "core/herd/TextosRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/ValidacaoMatrizLactante.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Pixel positions of the label column, the field column, the row pitch and the first row. The rows
// fall at 59, 89, 119, 149 and 179, so the factor 4 in kLinhaIdade must follow the y += kLinha
// steps of the constructor if a row is added above the age.
constexpr int kRotulo = 20, kCampo = 190, kLinha = 30, kPrimeiraLinha = 59;
// the age row; the room panel goes one row below it, or takes its place when it is hidden
constexpr int kLinhaIdade = kPrimeiraLinha + 4 * kLinha;
// Value matched against emrParamValidacao.nmTela by leParametroIdade, so limits stored under this
// text are no longer found if it changes.
const QString kTelaMovimento = QStringLiteral("fmrCadMovimentacaoLeitaoIAE");
// The piglets' age at a maternity movement.
const TLimiteLido kIdadeMediaMovimento{{kTelaMovimento}, {2}, QStringLiteral("IdadeMedia")};

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y, bool feminino = false) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 165, kCampo, feminino);
}

// The parent widget owns the label. The y passed in is the row's top, and the text is set 3 pixels
// lower.
QLabel* etiqueta(QWidget* p, const char* nome, int x, int y, int largura) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y + 3, largura, 16);
    return l;
}


// Turns null and blank columns into an empty string, so callers test isEmpty() alone. The query
// must already be on a row, which is why callers check IsEmpty() first.
QString textoCampo(TvdQuery& q, const char* nome) {
    const TvdField f = q.FieldByName(QString::fromLatin1(nome));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}

// A function-local static is built on the first call, so Traduz does not run during static
// initialization. The text then stays the same until the program ends.
const QString& msgInformeMatriz() {
    static const QString t = Traduz(QStringLiteral("Você deve informar ao menos uma matriz (doadora E/OU receptora)"));
    return t;
}
const QString& msgMatrizesIguais() {
    static const QString t = Traduz(QStringLiteral("A matriz receptora deve ser diferente da matriz doadora."));
    return t;
}
// The three %p are filled in order by ExcluiDados with the event name, the date and the sow, so a
// translation has to keep that order.
const QString& msgExclusaoRecusada() {
    static const QString t = Traduz(QStringLiteral(
        "Você não pode excluir a \"%p\" feita em %p porque os leitões já foram usados em movimentações seguintes da matriz %p."));
    return t;
}
}  // namespace

TfmrCadMovimentacaoLeitaoIAE::TfmrCadMovimentacaoLeitaoIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadMovimentacaoLeitaoIAE"));
    setWindowTitle(QStringLiteral("Movimentação de Leitão"));
    QWidget* p = vdPanel1;
    // Created without a connection; PreparaTela sets it, and the age checks return early while
    // Ciclo has none.
    m_qyParamMovimento = new TvdQuery(nullptr, this);

    int y = kPrimeiraLinha;
    seMatrizDoadora = CriaControle<TvdSearch>(p, "seMatrizDoadora", 150);
    seMatrizDoadora->setToolTip(Traduz(QStringLiteral("Informe a matriz doadora")));
    stMatrizDoadora = rotulo(p, "stMatrizDoadora", QStringLiteral("&Doadora"), seMatrizDoadora, y, true);
    lbSaldoDoadora = etiqueta(p, "lbSaldoDoadora", kCampo + 158, y, 170);
    seMatrizDoadora->vdAfterLookup = [this](QObject*) { seMatrizDoadoravdAfterLookup(); };
    // Clearing goes through the same handler as a lookup, which then finds the text empty and
    // resets this side.
    seMatrizDoadora->vdOnClear = [this](QObject*) { seMatrizDoadoravdAfterLookup(); };
    seMatrizDoadora->vdOnLookupError = [this](QObject*, bool& mostra) { seMatrizDoadoravdOnLookupError(mostra); };

    seMatrizReceptora = CriaControle<TvdSearch>(p, "seMatrizReceptora", 150);
    seMatrizReceptora->setToolTip(Traduz(QStringLiteral("Informe a matriz receptora")));
    // y advances inside the argument list, so the labels created after this call land on the new
    // row. Moving them above it would put them on the donor's row.
    stMatrizReceptora = rotulo(p, "stMatrizReceptora", QStringLiteral("&Receptora / Mãe de leite"), seMatrizReceptora, y += kLinha, true);
    lbSaldoReceptora = etiqueta(p, "lbSaldoReceptora", kCampo + 158, y, 170);
    // Takes exactly the same rectangle as lbSaldoReceptora; on an insert ConfiguraMaeDeLeite shows
    // one and hides the other.
    lbMaedeLeite = etiqueta(p, "lbMaedeLeite", kCampo + 158, y, 170);
    lbMaedeLeite->setText(Traduz(QStringLiteral("MÃE DE LEITE")));
    QFont negrito = lbMaedeLeite->font();
    negrito.setBold(true);
    lbMaedeLeite->setFont(negrito);
    lbMaedeLeite->hide();
    seMatrizReceptora->vdAfterLookup = [this](QObject*) { seMatrizReceptoravdAfterLookup(); };
    seMatrizReceptora->vdOnClear = [this](QObject*) { seMatrizReceptoravdAfterLookup(); };

    daMovimentacao = CriaControle<TvdDate>(p, "daMovimentacao", 100);
    stDataMovimentacao = rotulo(p, "stDataMovimentacao", QStringLiteral("&Data da movimentação"), daMovimentacao, y += kLinha, true);
    stDataMovimentacao->SetvdRequiredField(true);
    daMovimentacao->OnExit = [this](QObject*) { daMovimentacaoExit(); };

    qtAnimais = CriaNumero(p, "qtAnimais", 0, 45, 2);
    Statictext5 = rotulo(p, "Statictext5", QStringLiteral("Animais &transferidos"), qtAnimais, y += kLinha);
    Statictext5->SetvdRequiredField(true);

    moDiasLeitao = CriaNumero(p, "moDiasLeitao", 0, 60, 3);
    moDiasLeitao->SetvdSufix(QStringLiteral("dias"));
    stDataMediaNasc = rotulo(p, "stDataMediaNasc", QStringLiteral("&Idade"), moDiasLeitao, y += kLinha);
    moDiasLeitao->OnExit = [this](QObject*) { moDiasLeitaoExit(); };

    // Room and pen sit in their own panel so that ConfiguraIdadeLeitoes can shift both with one
    // move(). Positions inside it count from the panel's top: 0 for the room, 30 for the pen.
    pnLocalizacao = new TvdPanel(p);
    pnLocalizacao->setObjectName(QStringLiteral("pnLocalizacao"));
    pnLocalizacao->BevelOuter = bvNone;
    pnLocalizacao->setGeometry(0, kLinhaIdade + kLinha, 470, 2 * kLinha);
    seSala = CriaControle<TvdSearch>(pnLocalizacao, "seSala", 150);
    stSala = rotulo(pnLocalizacao, "stSala", QStringLiteral("Localização"), seSala, 0, true);
    // A room form opened from the search is preset here and eventoOnAfterCreateForm is skipped; a
    // form of another class is handed on to it.
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        if (!sala) return eventoOnAfterCreateForm(s, f);
        ConfiguraCadastroSala(sala, {QStringLiteral("P")});
        sala->SetAbertoPelaPesquisa(true);
    };
    seSala->EventosCadastro.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int r) { eventoOnAfterCloseForm(s, f, r); };
    edBaia = CriaControle<TvdEdit>(pnLocalizacao, "edBaia", 80);
    LimitaPelaColuna(edBaia, QStringLiteral("emrParto"), QStringLiteral("nuBaia"));
    stBaia = rotulo(pnLocalizacao, "stBaia", QStringLiteral("Baia"), edBaia, kLinha, true);

    // Leaves space for the room panel at its lowest place: it starts at 209, is 60 high and ends
    // at 269, and 4 pixels of gap give 273.
    const int yAviso = kLinhaIdade + 3 * kLinha + 4;
    lbAvisoAlteracao = new QLabel(p);
    lbAvisoAlteracao->setObjectName(QStringLiteral("lbAvisoAlteracao"));
    lbAvisoAlteracao->setWordWrap(true);
    lbAvisoAlteracao->setGeometry(kRotulo, yAviso, 440, 34);
    lbAvisoAlteracao->setText(
        Traduz(QStringLiteral("As informações não podem ser alteradas, pois a(s) matriz(es) já desmamaram os leitões.")));
    QPalette pal = lbAvisoAlteracao->palette();
    pal.setColor(QPalette::WindowText, QColor(0xF2, 0x65, 0x54));
    lbAvisoAlteracao->setPalette(pal);
    lbAvisoAlteracao->hide();

    gbAviso = new QGroupBox(Traduz(QStringLiteral("ATENÇÃO")), p);
    gbAviso->setObjectName(QStringLiteral("gbAviso"));
    gbAviso->setGeometry(kRotulo, yAviso + 40, 440, 88);
    auto* caixa = new QVBoxLayout(gbAviso);
    lbAviso = new QLabel(gbAviso);
    lbAviso->setObjectName(QStringLiteral("lbAviso"));
    lbAviso->setWordWrap(true);
    lbAviso->setText(Traduz(QStringLiteral("Você pode informar a matriz doadora E/OU matriz receptora. Se informar ambas matrizes, "
                                           "as duas terão o registro de movimentação lançados.")));
    caixa->addWidget(lbAviso);
    resize(490, yAviso + 40 + 88 + 70);
    PrimeiroControle = seMatrizDoadora;
}

void TfmrCadMovimentacaoLeitaoIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    // Each entry is field;title;width, and the field names must match columns returned by the SQL
    // that ConfiguraPesquisasMatrizes installs.
    const QStringList colunas{QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                              QStringLiteral("UltimaOperacao;") + Traduz(QStringLiteral("Última Operação")) + QStringLiteral(";100"),
                              QStringLiteral("dtUltimaOperacao;") + Traduz(QStringLiteral("Data")) + QStringLiteral(";78"),
                              QStringLiteral("Dias;") + Traduz(QStringLiteral("Dias")) + QStringLiteral(";35"),
                              QStringLiteral("DiasEmLactacaoLeitao;") + Traduz(QStringLiteral("Idade Leitões")) + QStringLiteral(";83"),
                              QStringLiteral("Saldo;") + Traduz(QStringLiteral("Saldo")) + QStringLiteral(";35")};
    for (auto [pesquisa, titulo] : {std::pair{seMatrizDoadora, QStringLiteral("Matrizes Lactantes")},
                                    std::pair{seMatrizReceptora, QStringLiteral("Matrizes Lactantes/Vazias")}}) {
        TPresetPesquisa p;
        p.vdTableName = QStringLiteral("emrMatriz");
        ConfiguraPesquisaMatriz(p, Traduz(titulo), {}, true, colunas);
        // The X prefix is the alias used by the insert queries. mostraMatriz replaces it with M
        // when it installs another query, so key and SQL have to change together.
        p.vdPrimaryKeyName = QStringLiteral("X.cdMatriz");
        AplicaPresetPesquisa(pesquisa, p);
    }
    lbSaldoDoadora->clear();
    lbSaldoReceptora->clear();
}

void TfmrCadMovimentacaoLeitaoIAE::FormClose() {
    // piglets moved change the hub's alerts (litters emptied, new nurse sows)
    SetAtualizaContadoresAlerta(true);
    TfmrFormConfirmarCancelarCadFase::FormClose();
}

void TfmrCadMovimentacaoLeitaoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMovMaternidade"));
    SetCampoChave(QStringLiteral("cdMovMaternidade"));
    // No control holds the key: an insert takes it from Codigo() and a change reads it through
    // PegaValorChave().
    ControleChave = nullptr;
}

// Pressing Cancel moves the focus to the button first and so fires the exit handler of the field
// being left. Testing the focus lets the user leave with an invalid date or age without being
// stopped by its check.
bool TfmrCadMovimentacaoLeitaoIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// With location flag A or M the room is marked as required and a nurse sow also gets the pen
// field; with other values the pen stays hidden.
bool TfmrCadMovimentacaoLeitaoIAE::salaMatriz() const {
    const QString l = ContextoGranja.flLocalizacao.trimmed();
    return l == QLatin1String("A") || l == QLatin1String("M");
}

// The visibility of the warning label is itself the lock state, so showing it also stops
// validation and writing. isHidden() reports an explicit hide(), and thus answers correctly even
// while the form itself is not on screen.
bool TfmrCadMovimentacaoLeitaoIAE::Bloqueado() const { return !lbAvisoAlteracao->isHidden(); }

// Kept as a flag instead of asking the widget, because isVisible() is also false while the form is
// not shown.
bool TfmrCadMovimentacaoLeitaoIAE::idadeVisivel() const { return m_idadeVisivel; }

int TfmrCadMovimentacaoLeitaoIAE::PegaTopoLocalizacao() { return kLinhaIdade + kLinha; }

void TfmrCadMovimentacaoLeitaoIAE::ConfiguraLocalizacaoMatriz() {
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, RetornaNomeFase(2, false));
    sala.vdFormName = QStringLiteral("fmrCadSalaIAE");
    AplicaPresetPesquisa(seSala, sala);
    seSala->Config.vdSearchFields = seSala->Config.vdTextFields = {QStringLiteral("cdSala"), QStringLiteral("nmSala")};
    mrSQLFirebird.RetornaExpressaoNomeFase(seSala->Config.vdSQL, {2});
    stSala->SetvdRequiredField(salaMatriz());
}

// The two queries differ in their last argument. The receiver's list can hold sows without a
// cdParto, which seMatrizReceptoravdAfterLookup takes as new nurse sows.
void TfmrCadMovimentacaoLeitaoIAE::ConfiguraPesquisasMatrizes() {
    seMatrizDoadora->Config.vdPrimaryKeyName = QStringLiteral("X.cdMatriz");
    mrSQLFirebird.RetornaMatrizesMaeDeLeite(seMatrizDoadora->Config.vdSQL, {}, {}, {}, 1, false);
    seMatrizReceptora->Config.vdPrimaryKeyName = QStringLiteral("X.cdMatriz");
    mrSQLFirebird.RetornaMatrizesMaeDeLeite(seMatrizReceptora->Config.vdSQL, {}, {}, {}, 1, true);
}

void TfmrCadMovimentacaoLeitaoIAE::PreparaTela() {
    TCursorEspera cursor;
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    for (TvdSearch* s : {seMatrizDoadora, seMatrizReceptora, seSala}) s->SetvdConnection(conexao);
    m_qyParamMovimento->SetConnection(conexao);
    // S and R are the same letters the lookup handlers pass when loading each side, and S is also
    // what the write and the replay return when the donor's side refuses.
    HistoricoDoadora.Flag = QLatin1Char('S');
    HistoricoReceptora.Flag = QLatin1Char('R');
    MaeDeLeite = false;
    ConfiguraLocalizacaoMatriz();
    // The sows can be chosen on an insert only. For other operations the fields are locked, and
    // mostraMatriz installs a query for the recorded sow instead.
    if (Operacao() == QLatin1Char('I')) {
        ConfiguraPesquisasMatrizes();
    } else {
        seMatrizDoadora->setEnabled(false);
        seMatrizReceptora->setEnabled(false);
    }
    ConfiguraMaeDeLeite(false);
    ConfiguraIdadeLeitoes();
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    SetAtualizaContadoresAlerta(true);
}

// Swaps the list query for one limited to this sow before looking her up, so a recorded sow is
// found even if she no longer qualifies for the list of lactating sows.
void TfmrCadMovimentacaoLeitaoIAE::mostraMatriz(TvdSearch* pesquisa, const QString& cdMatriz) {
    pesquisa->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
    TmrCustomSQL::TFiltroMatrizesSelecao uma;
    uma.cdMatriz = cdMatriz;
    uma.ordem = QStringLiteral("M.Id1");
    mrSQLFirebird.RetornaMatrizesSelecao(pesquisa->Config.vdSQL, uma);
    pesquisa->PesquisaCodigo(cdMatriz);
}

// An empty code or a farrowing that is not found gives an empty string, and PreencheCampos then
// leaves that side of the screen blank.
QString TfmrCadMovimentacaoLeitaoIAE::matrizDoParto(const QString& cdParto) {
    if (cdParto.isEmpty()) return {};
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdMatriz FROM emrParto WHERE cdParto = ") + TmrCustomSQL::CodigoSQL(cdParto);
    q.Open();
    return q.IsEmpty() ? QString() : textoCampo(q, "cdMatriz");
}

void TfmrCadMovimentacaoLeitaoIAE::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    const QString chave = PegaValorChave();
    if (chave.isEmpty()) return;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT * FROM emrMovMaternidade WHERE cdMovMaternidade = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    // These members are filled before the sows are looked up, because the after-lookup handlers
    // read the movement code, the farrowings, QuantidadeOriginal and MaeDeLeite.
    cdMovMaternidade = chave;
    cdPartoOrigem = textoCampo(q, "cdPartoOrigem");
    cdPartoDestino = textoCampo(q, "cdPartoDestino");
    const QDate data = q.FieldByName(QStringLiteral("dtMovimentacao")).AsDate();
    const TvdField media = q.FieldByName(QStringLiteral("dtMediaNascimento"));
    const QDate dtMedia = media.IsNull() ? QDate() : media.AsDate();
    QuantidadeOriginal = q.FieldByName(QStringLiteral("qtAnimais")).IsNull() ? 0 : int(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
    MaeDeLeite = textoCampo(q, "flMaeDeLeite") == QLatin1String("S");
    q.Close();
    // The date also precedes the lookups: ValidaDatas returns without checking while it is
    // invalid, and the ages in the balance labels are counted up to it.
    daMovimentacao->SetData(data);
    qtAnimais->SetValor(QuantidadeOriginal);
    const QString doadora = matrizDoParto(cdPartoOrigem), receptora = matrizDoParto(cdPartoDestino);
    if (!doadora.isEmpty()) mostraMatriz(seMatrizDoadora, doadora);
    if (!receptora.isEmpty()) mostraMatriz(seMatrizReceptora, receptora);
    if (MaeDeLeite && !cdPartoDestino.isEmpty()) {
        // Assigning replaces the previous statement, whereas << would append to it and leave two
        // SELECTs in the query.
        q.SQL() = QStringList{QStringLiteral("SELECT cdSala, nuBaia FROM emrParto WHERE cdParto = ") + TmrCustomSQL::CodigoSQL(cdPartoDestino)};
        q.Open();
        const QString sala = q.IsEmpty() ? QString() : textoCampo(q, "cdSala");
        edBaia->setText(q.IsEmpty() ? QString() : textoCampo(q, "nuBaia"));
        q.Close();
        if (!sala.isEmpty()) seSala->PesquisaCodigo(sala);
        // The age is not read from a column but derived from the mean birth date: born on the 3rd
        // and moved on the 10th gives 7. GravaDados does the inverse with addDays(-7).
        if (dtMedia.isValid()) moDiasLeitao->SetValor(dtMedia.daysTo(data));
    }
    // One weaned litter, on either side, is enough to lock the movement. The empty-code tests come
    // first so that the absent side of a one-sided movement is not queried.
    const bool desmamada = (!cdPartoOrigem.isEmpty() && mrSQLFirebird.VerificaDesmameParto(qyGeral(), cdPartoOrigem)) ||
                           (!cdPartoDestino.isEmpty() && mrSQLFirebird.VerificaDesmameParto(qyGeral(), cdPartoDestino));
    qyGeral().Close();
    if (desmamada) {
        // Disabling the quantity also makes MostraSaldos return at once, so it does not refill the
        // balance labels hidden below.
        qtAnimais->setEnabled(false);
        daMovimentacao->setEnabled(false);
        // From here on Bloqueado() is true, so ValidaCamposObrigatorios checks nothing and
        // GravaDados stops after the inherited part.
        lbAvisoAlteracao->show();
        lbSaldoDoadora->hide();
        lbSaldoReceptora->hide();
    }
}

void TfmrCadMovimentacaoLeitaoIAE::seMatrizDoadoravdAfterLookup() {
    TCursorEspera cursor;
    const bool vazio = seMatrizDoadora->text().trimmed().isEmpty();
    if (vazio) {
        TmrMatrizLactanteController::LimpaHistorico(HistoricoDoadora);
        lbSaldoDoadora->clear();
    } else {
        const QString cdMatriz = seMatrizDoadora->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
        const QString id1 = seMatrizDoadora->RetornaCampo(QStringLiteral("Id1")).AsString().trimmed();
        TvdQuery historico(Ciclo.Conexao());
        TmrMatrizLactanteController::CarregaOperacoesVizinhas(HistoricoDoadora, historico, Operacao(), cdMatriz, id1, QLatin1Char('S'),
                                                               cdMovMaternidade, cdPartoOrigem, HojePrograma());
        // On a change the piglets already moved count as available again: with 8 available and 3
        // moved originally, the donor may give up to 11.
        if (Operacao() == QLatin1Char('A')) HistoricoDoadora.SaldoDisponivel += QuantidadeOriginal;
        ValidaDatas(MaeDeLeite);
    }
    ConfiguraIdadeLeitoes();
    MostraSaldos();
}

void TfmrCadMovimentacaoLeitaoIAE::seMatrizReceptoravdAfterLookup() {
    TCursorEspera cursor;
    const bool vazio = seMatrizReceptora->text().trimmed().isEmpty();
    if (vazio) {
        lbSaldoReceptora->clear();
        // The history has to be emptied before ConfiguraIdadeLeitoes, which reads the receiver's
        // Saldo to decide on the age row.
        TmrMatrizLactanteController::LimpaHistorico(HistoricoReceptora);
        ConfiguraIdadeLeitoes();
        ConfiguraMaeDeLeite(false);
        MostraSaldos();
        return;
    }
    const QString cdMatriz = seMatrizReceptora->RetornaCampo(QStringLiteral("cdMatriz")).AsString().trimmed();
    const QString id1 = seMatrizReceptora->RetornaCampo(QStringLiteral("Id1")).AsString().trimmed();
    TvdQuery historico(Ciclo.Conexao());
    const bool insercao = Operacao() == QLatin1Char('I');
    // The missing farrowing is tested on an insert only; on a change MaeDeLeite comes from the
    // stored flMaeDeLeite.
    const bool semParto = insercao && seMatrizReceptora->RetornaCampo(QStringLiteral("cdParto")).IsNull();
    if (semParto) {
        TmrMatrizLactanteController::CarregaUltimaOperacao(HistoricoReceptora, historico, Operacao(), cdMatriz, id1, QLatin1Char('L'),
                                                           HojePrograma());
        // she becomes a nurse sow on the day of her last operation
        if (HistoricoReceptora.dtUltimaOperacao.isValid()) daMovimentacao->SetData(HistoricoReceptora.dtUltimaOperacao);
    } else {
        TmrMatrizLactanteController::CarregaOperacoesVizinhas(HistoricoReceptora, historico, Operacao(), cdMatriz, id1,
                                                               QLatin1Char('R'), cdMovMaternidade, cdPartoDestino, HojePrograma());
        // The mirror of the donor's correction: the piglets this movement brought are taken off
        // first. With 12 available and 3 received originally, the base is 9, and a new quantity of
        // 4 is tested as 13.
        if (Operacao() == QLatin1Char('A')) HistoricoReceptora.SaldoDisponivel -= QuantidadeOriginal;
    }
    ConfiguraIdadeLeitoes();
    ConfiguraMaeDeLeite(insercao ? (semParto || MaeDeLeite) : MaeDeLeite);
    // MaeDeLeite serves as the message flag. For a nurse sow the date field is disabled, so its
    // exit handler cannot report a bad date and the message has to come from here.
    ValidaDatas(MaeDeLeite);
    MostraSaldos();
}

void TfmrCadMovimentacaoLeitaoIAE::seMatrizDoadoravdOnLookupError(bool& mostraMensagem) {
    ExplicaMatrizNaoLactante(Ciclo.Conexao(), seMatrizDoadora->text().trimmed(), mostraMensagem);
}

// Sets the state and each control that depends on it, so MaeDeLeite should be switched here once
// the screen is in use. Both directions are handled, since clearing the receiver has to undo what
// a nurse sow turned on.
void TfmrCadMovimentacaoLeitaoIAE::ConfiguraMaeDeLeite(bool ligado) {
    MaeDeLeite = ligado;
    const bool insercao = Operacao() == QLatin1Char('I');
    if (insercao) {
        lbSaldoReceptora->setVisible(!ligado);
        lbMaedeLeite->setVisible(ligado);
        daMovimentacao->setEnabled(!ligado);
    } else if (ligado) {
        // Outside an insert the date is only ever locked here. Enabling it for false would undo
        // the lock PreencheCampos sets for a weaned litter.
        daMovimentacao->setEnabled(false);
    }
    pnLocalizacao->setVisible(ligado);
    stSala->setVisible(ligado);
    seSala->setVisible(ligado);
    const bool baia = ligado && salaMatriz();
    stBaia->setVisible(baia);
    edBaia->setVisible(baia);
    // On a change the room and pen are for display: GravaDados fills them only when the insert
    // creates the nurse sow.
    if (Operacao() == QLatin1Char('A') && ligado) {
        seSala->setEnabled(false);
        edBaia->setEnabled(false);
    }
}

void TfmrCadMovimentacaoLeitaoIAE::ConfiguraIdadeLeitoes() {
    const bool doadora = !seMatrizDoadora->text().trimmed().isEmpty();
    const bool receptora = !seMatrizReceptora->text().trimmed().isEmpty();
    // On an insert the age is asked when there is no donor and the receiver's balance is 0, as
    // neither side then has a litter to take the mean birth date from. On a change it is shown for
    // a nurse sow's movement without a donor.
    bool mostra;
    if (Operacao() == QLatin1Char('I'))
        mostra = !doadora && receptora && HistoricoReceptora.Saldo == 0;
    else
        mostra = MaeDeLeite && cdPartoOrigem.isEmpty();
    m_idadeVisivel = mostra;
    stDataMediaNasc->setVisible(mostra);
    moDiasLeitao->setVisible(mostra);
    // The panel starts at 209 below a visible age row and moves up to 179 when that row is hidden,
    // leaving no gap.
    pnLocalizacao->move(0, mostra ? PegaTopoLocalizacao() : PegaTopoLocalizacao() - kLinha);
}

// Gives text such as " / 7 dias", counted from the mean birth date to the movement date, or to the
// program's current date while none is entered. Without a mean birth date it is empty and the
// label shows the balance alone.
QString TfmrCadMovimentacaoLeitaoIAE::FormataIdadeLeitoes(const THistoricoMatrizLactante& h) const {
    if (!h.dtMediaNascimento.isValid()) return {};
    const QDate data = daMovimentacao->GetData().isValid() ? daMovimentacao->GetData() : HojePrograma();
    return QStringLiteral(" / ") + QString::number(h.dtMediaNascimento.daysTo(data)) + QLatin1Char(' ') + Traduz(QStringLiteral("dias"));
}

void TfmrCadMovimentacaoLeitaoIAE::MostraSaldos() {
    if (!qtAnimais->isEnabled()) return;
    const auto mostra = [this](QLabel* l, const THistoricoMatrizLactante& h) {
        // A sow without a farrowing, such as a new nurse sow, has no litter to describe, so her
        // label is left blank.
        if (h.cdMatriz.isEmpty() || h.cdParto.isEmpty()) {
            l->clear();
            return;
        }
        // This shows Saldo, whereas the limits in ValidaCamposObrigatorios use SaldoDisponivel,
        // the figure corrected on a change.
        l->setText(FormataQuantidadeLeitoes(h.Saldo) + FormataIdadeLeitoes(h));
    };
    mostra(lbSaldoDoadora, HistoricoDoadora);
    mostra(lbSaldoReceptora, HistoricoReceptora);
}

// Closes and reopens the shared query with the limits for the piglets' age in phase 2. An empty
// result is valid, so callers have to test for it.
void TfmrCadMovimentacaoLeitaoIAE::leParametroIdade() {
    TvdQuery& q = *m_qyParamMovimento;
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT nmCampo, MinPermitido, MinAceitavel, MaxPermitido, MaxAceitavel FROM emrParamValidacao"),
                          QStringLiteral("WHERE nmTela = ") + TextoSQL(kTelaMovimento) + QStringLiteral(" AND nmCampo = ") +
                              TextoSQL(kIdadeMediaMovimento.nmCampo) + QStringLiteral(" AND cdFase = 2")};
    q.Open();
}

bool TfmrCadMovimentacaoLeitaoIAE::ValidaDatas(bool mensagem) {
    // True also means that there was nothing to check: the user is cancelling, the record is being
    // deleted, or the date or connection is missing.
    if (saindoParaCancelar() || Operacao() == QLatin1Char('E') || !daMovimentacao->GetData().isValid() || !Ciclo.Conexao()) return true;
    ValidaDataFutura(daMovimentacao);
    for (auto [h, r] : {std::pair{&HistoricoDoadora, stMatrizDoadora}, std::pair{&HistoricoReceptora, stMatrizReceptora}}) {
        if (h->cdMatriz.isEmpty()) continue;
        // Read again for each sow, so ValidaDataOperacao starts with a freshly opened query
        // whatever the previous call did with it.
        leParametroIdade();
        // The donor is tested first, and a failure ends the method before the other sow and the
        // age are checked.
        if (!ValidaDataOperacao(*h, daMovimentacao, r, *m_qyParamMovimento, mensagem)) return false;
    }
    ValidaIdadeLeitoes();
    return true;
}

void TfmrCadMovimentacaoLeitaoIAE::daMovimentacaoExit() {
    ValidaDatas(true);
    // The ages in the labels depend on the date: moving it from the 10th to the 12th turns 7 days
    // into 9.
    MostraSaldos();
}

void TfmrCadMovimentacaoLeitaoIAE::moDiasLeitaoExit() {
    if (!saindoParaCancelar()) ValidaIdadeLeitoes();
}

void TfmrCadMovimentacaoLeitaoIAE::ValidaIdadeLeitoes() {
    // A hidden or empty age is accepted. The text is tested because a typed 0 is a real age and
    // must still be checked against the limits.
    if (!idadeVisivel() || moDiasLeitao->text().trimmed().isEmpty() || !Ciclo.Conexao()) return;
    leParametroIdade();
    // no row for this screen: the farm set no limits on the age
    if (m_qyParamMovimento->IsEmpty()) return;
    ValidaLimitesEdicao(LimitesDoRegistro(*m_qyParamMovimento), moDiasLeitao, stDataMediaNasc, double(moDiasLeitao->GetValorInteiro()),
                        Traduz(QStringLiteral("idade")), Traduz(QStringLiteral("dias")), 0);
}

void TfmrCadMovimentacaoLeitaoIAE::ValidaMatrizesInformadas() {
    if (!seMatrizDoadora->text().trimmed().isEmpty() || !seMatrizReceptora->text().trimmed().isEmpty()) return;
    ::MensagemErro(msgInformeMatriz());
    seMatrizDoadora->setFocus(Qt::OtherFocusReason);
    // The message has already been shown, so the exception only has to stop the confirmation; the
    // focus is set first because nothing after the throw runs.
    throw EAbortSilencioso();
}

void TfmrCadMovimentacaoLeitaoIAE::ValidaCamposObrigatorios() {
    // a weaned litter's movement is only shown
    if (Bloqueado()) return;
    ValidaMatrizesInformadas();
    const bool doadora = !seMatrizDoadora->text().trimmed().isEmpty();
    const bool receptora = !seMatrizReceptora->text().trimmed().isEmpty();
    // Compares the sow codes from the loaded histories instead of the typed texts, and only when
    // both sides are filled.
    if (doadora && receptora && HistoricoDoadora.cdMatriz == HistoricoReceptora.cdMatriz) {
        ::MensagemErro(msgMatrizesIguais());
        seMatrizDoadora->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    const int quantidade = int(qtAnimais->GetValorInteiro());
    // Giving the whole available balance is allowed; one piglet more is refused.
    if (doadora && quantidade > HistoricoDoadora.SaldoDisponivel) {
        ::MensagemErro(msg_eSaldoMatrizLeitoes, {HistoricoDoadora.Matriz, QString::number(HistoricoDoadora.SaldoDisponivel)});
        qtAnimais->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    // The limit applies to the litter after the movement: 4 piglets added to 9 are tested as 13,
    // and a total equal to MaximoLeitoes passes.
    if (receptora && quantidade + HistoricoReceptora.SaldoDisponivel > MaximoLeitoes) {
        ::MensagemErro(msg_eMaxMovLeitao, {QString::number(MaximoLeitoes), QString::number(HistoricoReceptora.SaldoDisponivel)});
        qtAnimais->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
    ValidaDatas(true);
}

void TfmrCadMovimentacaoLeitaoIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    const bool insercao = Operacao() == QLatin1Char('I');
    if (!insercao && Bloqueado()) return;
    const QDate data = daMovimentacao->GetData();
    const bool doadora = !HistoricoDoadora.cdMatriz.isEmpty();
    const bool receptora = !HistoricoReceptora.cdMatriz.isEmpty();
    // An age of 0 days counts as entered, while an empty field does not; without the text test the
    // two could not be told apart.
    const bool idade = idadeVisivel() && !moDiasLeitao->text().trimmed().isEmpty() && moDiasLeitao->GetValorInteiro() >= 0;

    TmrCustomSQL::TMovimentacaoLeitao m;
    m.modo = insercao ? QLatin1Char('I') : QLatin1Char('A');
    TMovimentoMaternidade& mov = m.movimento;
    mov.cdEmpresa = vdAplicacao.GetEmpresa();
    mov.dtMovimentacao = data;
    mov.quantidade = int(qtAnimais->GetValorInteiro());
    if (insercao) {
        mov.cdMovMaternidade = Codigo();
        mov.cdPartoOrigem = doadora ? HistoricoDoadora.cdParto : QString();
        mov.cdPartoDestino = receptora ? HistoricoReceptora.cdParto : QString();
        // The donor's mean birth weight is used when it is above zero; otherwise the receiver's is
        // taken, even if that is zero too.
        mov.pesoMedioNascimento =
            doadora && HistoricoDoadora.PesoMedioNascimento > 0 ? HistoricoDoadora.PesoMedioNascimento : HistoricoReceptora.PesoMedioNascimento;
        // The typed age comes first, then the donor's mean birth date, then the receiver's. An age
        // of 7 on the 10th gives the 3rd. If none applies, the date stays unset.
        if (idade)
            mov.dtMediaNascimento = data.addDays(-moDiasLeitao->GetValorInteiro());
        else if (doadora && HistoricoDoadora.dtMediaNascimento.isValid())
            mov.dtMediaNascimento = HistoricoDoadora.dtMediaNascimento;
        else if (receptora && HistoricoReceptora.dtMediaNascimento.isValid())
            mov.dtMediaNascimento = HistoricoReceptora.dtMediaNascimento;
        // A chosen receiver without a farrowing has to be given one by the write. Her room and pen
        // are filled in only in this case.
        m.criaMaeDeLeite = receptora && HistoricoReceptora.cdParto.isEmpty();
        m.cdMatrizReceptora = HistoricoReceptora.cdMatriz;
        m.cicloReceptora = CodigoEscolhido(seMatrizReceptora, "nuCiclos");
        if (m.criaMaeDeLeite) {
            m.cdSala = seSala->text().trimmed().isEmpty() ? QString() : CodigoEscolhido(seSala, "cdSala");
            m.nuBaia = edBaia->isHidden() ? QString() : edBaia->text().trimmed();
        }
    } else {
        // The farrowings go back exactly as loaded, because the sows cannot be exchanged on a
        // change; the old quantity is sent along with the new one.
        mov.cdMovMaternidade = cdMovMaternidade;
        mov.cdPartoOrigem = cdPartoOrigem;
        mov.cdPartoDestino = cdPartoDestino;
        m.quantidadeOriginal = QuantidadeOriginal;
        // The birth date is marked for update only for a nurse sow's movement with an age entered,
        // so other changes do not ask for it.
        m.atualizaNascimento = idade && MaeDeLeite;
        if (idade) mov.dtMediaNascimento = data.addDays(-moDiasLeitao->GetValorInteiro());
    }
    // A null QChar means success; otherwise the letter tells which side refused, S for the donor.
    const QChar falha = mrSQLFirebird.GravaMovimentacaoLeitao(qyGeral(), m);
    if (falha.isNull()) return;
    // A refusal on the receiving side is named L when this insert creates the nurse sow and R
    // otherwise, so the message shows the right event.
    const QChar evento = falha == QLatin1Char('S') ? falha : (m.criaMaeDeLeite ? QLatin1Char('L') : QLatin1Char('R'));
    ::MensagemErro(msg_eMovimentacaoNaoPermitida, {QString::number(mov.quantidade), FormataData(true, data), RetornaNomeEvento(evento)});
    throw EAbortSilencioso();
}

void TfmrCadMovimentacaoLeitaoIAE::ExcluiDados() {
    // The order matters: the counters are taken back with the original quantity, the inherited
    // call deletes the row, and the replay then runs over litters that no longer contain this
    // movement.
    mrSQLFirebird.RetiraContadoresMovimentacaoLeitao(qyGeral(), cdPartoOrigem, cdPartoDestino, QuantidadeOriginal);
    TfmrFormConfirmarCancelarCadFase::ExcluiDados();
    const QChar falha = mrSQLFirebird.ReprocessaNinhadasMovimentacao(qyGeral(), cdPartoOrigem, cdPartoDestino);
    // A refusal is known only after the row has been deleted, so it ends in an exception and not
    // in a normal return.
    if (falha.isNull()) return;
    const bool doadora = falha == QLatin1Char('S');
    const QChar evento = doadora ? falha : (MaeDeLeite ? QLatin1Char('L') : QLatin1Char('R'));
    const QString matriz = doadora ? seMatrizDoadora->text().trimmed() : seMatrizReceptora->text().trimmed();
    ::MensagemErro(msgExclusaoRecusada(), {RetornaNomeEvento(evento), FormataData(true, daMovimentacao->GetData()), matriz});
    throw EAbortSilencioso();
}

void TfmrCadMovimentacaoLeitaoIAE::LimpaCampos() {
    daMovimentacao->setEnabled(true);
    AplicaMarcaAlerta(stMatrizDoadora, {});
    AplicaMarcaAlerta(stMatrizReceptora, {});
    // The date is enabled again but not cleared, so it carries over to the next entry.
    seMatrizDoadora->Clear();
    seMatrizReceptora->Clear();
    TmrMatrizLactanteController::LimpaHistorico(HistoricoDoadora);
    TmrMatrizLactanteController::LimpaHistorico(HistoricoReceptora);
    lbSaldoDoadora->clear();
    lbSaldoReceptora->clear();
    qtAnimais->Clear();
    moDiasLeitao->Clear();
    seSala->Clear();
    edBaia->clear();
    // Comes after the searches and histories are emptied, since ConfiguraIdadeLeitoes reads both,
    // and returns the screen to a plain movement without room or pen.
    ConfiguraMaeDeLeite(false);
    ConfiguraIdadeLeitoes();
    seMatrizDoadora->setFocus(Qt::OtherFocusReason);
}
