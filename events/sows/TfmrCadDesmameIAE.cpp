/*
 * Records the weaning of a sow's litter: how many piglets leave her, their weight, the lot and
 * room they go to and where she goes. Choosing the sow loads her birth and piglet balance, and the
 * counts then set the weaning type: 'N' whole, 'P' partial or '0' null. That type decides which
 * fields are required and which rooms are offered. On confirming, the checks run again, gravacao
 * gathers the controls and the stored values into one structure, and mrSQLFirebird writes or
 * deletes it. Fields with a Gravado suffix keep the stored record, so edits and deletions can be
 * compared with it.
 */
#include "events/sows/TfmrCadDesmameIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "data/herd/LoteNome.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/TfmrCadMorteMaternidadeIAE.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdAbreFormulario.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/BotaoCalculadora.h"
#include "ui/herd/CampoEscoreCorporal.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormCustomRelGrafBase.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "ui/util/FormHelpers.h"

#include <QComboBox>
#include <QLabel>

namespace {
const QStringList kTelaDesmame{QStringLiteral("fmrCadDesmameIAE")};
// These three name the screen and field whose limits are looked up: the head count in
// AtualizaTipoDesmame, the piglet's weight in PesoLeitegadaExit and the age at weaning in
// ValidaDataDesmame.
const TLimiteLido kNuDesmamado{kTelaDesmame, {2}, QStringLiteral("nuDesmamado")};
const TLimiteLido kPesoLeitaoDesmame{kTelaDesmame, {2}, QStringLiteral("PesoLeitao")};
const TLimiteLido kIdadeMediaDesmame{kTelaDesmame, {2}, QStringLiteral("IdadeMedia")};
constexpr int kRotulo = 20, kCampo = 150, kLinha = 26;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 18;

// Places the label and also moves its field to the right of it. With x 20 and the default width of
// 125 the field lands at 20 + 125 + 5 = 150, which is kCampo, so the buttons placed from kCampo
// line up with the fields.
TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int x, int y, int largura = 125) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    s->SetFocusControl(campo);
    campo->move(x + largura + 5, y);
    return s;
}

QLabel* etiqueta(QWidget* p, const char* nome, int x, int y, int largura, bool negrito = false) {
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y + 3, largura, 16);
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

void pinta(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// A null column reads as 0, so callers that must tell null from zero test IsNull on the field
// themselves, as PreencheCampos does for the weights and the score.
int inteiro(const TvdField& f) { return f.IsNull() ? 0 : int(f.AsInteger()); }
QString texto(const TvdField& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

QString flag(const char* coluna) { return ContextoGranja.Flag(QString::fromLatin1(coluna)); }
// flLocalizacao: 'A' rooms for sows and lots, 'L' lots only, 'M' sows only.
bool lotesComSala() {
    const QString l = ContextoGranja.flLocalizacao.trimmed();
    return l == QLatin1String("A") || l == QLatin1String("L");
}
bool matrizesComSala() {
    const QString l = ContextoGranja.flLocalizacao.trimmed();
    return l == QLatin1String("A") || l == QLatin1String("M");
}
// With 'N' the received and donated piglets are typed on this screen, and gravacao then asks for
// their movements to be written. With any other value the two fields are disabled and just show
// what is already registered.
bool controleMaternidadeDigitado() { return flag("flControleMaternidade") == QLatin1String("N"); }
}  // namespace

TfmrCadDesmameIAE::TfmrCadDesmameIAE(QWidget* parent) : TfmrBaseMatrizIAE(parent) {
    setObjectName(QStringLiteral("fmrCadDesmameIAE"));
    setWindowTitle(QStringLiteral("Desmame"));
    resize(750, 560);
    QWidget* p = vdPanel1;
    stMatriz->setGeometry(kRotulo, kTopo, 125, 21);
    seMatriz->move(kCampo, kTopo);
    lbMaeDeLeite = etiqueta(p, "lbMaeDeLeite", kCampo + 156, kTopo, 110, true);
    lbMaeDeLeite->setText(Traduz(QStringLiteral("MÃE DE LEITE")));
    pinta(lbMaeDeLeite, QColor(0xF2, 0x65, 0x54));
    lbMaeDeLeite->hide();

    int y = kTopo + kLinha;
    daDesmame = CriaControle<TvdDate>(p, "daDesmame", 100);
    stDataDesmame = rotulo(p, "stDataDesmame", QStringLiteral("&Data"), daDesmame, kRotulo, y);
    stDataDesmame->vdGenero = geFeminino;
    stDataDesmame->SetvdRequiredField(true);
    daDesmame->OnExit = [this](QObject*) { daDesmameExit(); };
    daPrevisao = CriaControle<TvdDate>(p, "daPrevisao", 100);
    stPrevisao = rotulo(p, "stPrevisao", QStringLiteral("Previsão"), daPrevisao, kCampo + 110, y, 60);
    daPrevisao->setReadOnly(true);
    daPrevisao->setFocusPolicy(Qt::NoFocus);

    y += kLinha + 4;
    gbDesmamados = new TGroupBox(QStringLiteral(" Leitões "), p);
    gbDesmamados->setObjectName(QStringLiteral("gbDesmamados"));
    gbDesmamados->setGeometry(kRotulo - 8, y, 330, 5 * kLinha + 24);
    const int gx = 8;
    // The counts are laid out on rows 26 apart: gy runs 20, 46, 72, 98, 124. Each step is made
    // inside the call that creates the label, so a control placed after that call, such as
    // btLeitao, shares its row.
    int gy = 20;
    nuRecebido = CriaNumero(gbDesmamados, "nuRecebido", 0, 45, 2);
    stRecebido = rotulo(gbDesmamados, "stRecebido", QStringLiteral("&Recebidos"), nuRecebido, gx, gy);
    nuDoado = CriaNumero(gbDesmamados, "nuDoado", 0, 45, 2);
    stDoado = rotulo(gbDesmamados, "stDoado", QStringLiteral("Doado&s"), nuDoado, gx, gy += kLinha);
    nuMorto = CriaNumero(gbDesmamados, "nuMorto", 0, 45, 2);
    stMorto = rotulo(gbDesmamados, "stMorto", QStringLiteral("Mor&tos"), nuMorto, gx, gy += kLinha);
    nuMorto->setReadOnly(true);
    btLeitao = CriaControle<TvdBitBtn>(gbDesmamados, "btLeitao", 24);
    btLeitao->setText(QStringLiteral("+"));
    btLeitao->setToolTip(Traduz(QStringLiteral("Registrar morte de leitões")));
    btLeitao->move(gx + 170, gy);
    btLeitao->OnClick = [this] { btLeitaoClick(); };
    nuJahDesmamado = CriaNumero(gbDesmamados, "nuJahDesmamado", 0, 45, 2);
    stJahDesmamado = rotulo(gbDesmamados, "stJahDesmamado", QStringLiteral("Desmamados antes"), nuJahDesmamado, gx, gy += kLinha);
    nuJahDesmamado->setEnabled(false);
    nuDesmamado = CriaNumero(gbDesmamados, "nuDesmamado", 0, 45, 2);
    stDesmamado = rotulo(gbDesmamados, "stDesmamado", QStringLiteral("D&esmamados"), nuDesmamado, gx, gy += kLinha);
    lbDesmame = etiqueta(gbDesmamados, "lbDesmame", gx + 172, gy, 150, true);
    pinta(lbDesmame, QColor(0xF2, 0x65, 0x54));
    lbDesmame->hide();
    // Never shown: it carries the stored value from PreencheCampos to gravacao, so that changing a
    // weaning writes the number back and does not lose it.
    nuDesclassificado = CriaNumero(gbDesmamados, "nuDesclassificado", 0, 45, 2);
    nuDesclassificado->hide();
    // One handler serves the three counts and is told which field was left. The pointer m is
    // captured by value because the loop variable is gone by the time the handler runs.
    for (TvdMoney* m : {nuRecebido, nuDoado, nuMorto}) m->OnExit = [this, m](QObject*) { nuRecebidoExit(m); };
    // The two calls go in this order: nuDesmamadoExit sets a provisional type from zero or not
    // zero, and AtualizaTipoDesmame then refines it from all the counts.
    nuDesmamado->OnExit = [this](QObject*) {
        nuDesmamadoExit(true);
        AtualizaTipoDesmame();
    };

    y += gbDesmamados->height() + 6;
    PesoLeitegada = CriaNumero(p, "PesoLeitegada", 2, 80, 7);
    stPesoLeitegada = rotulo(p, "stPesoLeitegada", QStringLiteral("&Peso da leitegada"), PesoLeitegada, kRotulo, y);
    PesoLeitao = CriaNumero(p, "PesoLeitao", 3, 80, 7);
    stPesoLeitao = rotulo(p, "stPesoLeitao", QStringLiteral("Peso do le&itão"), PesoLeitao, kRotulo, y += kLinha);
    for (TvdMoney* m : {PesoLeitegada, PesoLeitao}) m->OnExit = [this](QObject*) { PesoLeitegadaExit(); };

    seLote = CriaControle<TvdSearch>(p, "seLote", 130);
    stLote = rotulo(p, "stLote", QStringLiteral("&Lote de desmame"), seLote, kRotulo, y += kLinha);
    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookup(); };
    btCriaLoteEspecial = CriaControle<TvdBitBtn>(p, "btCriaLoteEspecial", 24);
    btCriaLoteEspecial->setText(QStringLiteral("S"));
    btCriaLoteEspecial->move(kCampo + 180, y);
    btCriaLoteEspecial->OnClick = [this] { btCriaLoteEspecialClick(); };
    btLote = CriaControle<TvdBitBtn>(p, "btLote", 24);
    btLote->setText(QStringLiteral("F"));
    btLote->setToolTip(Traduz(QStringLiteral("Ficha do lote")));
    btLote->move(kCampo + 206, y);
    btLote->OnClick = [this] { btLoteClick(); };
    btFichaLote = CriaControle<TvdBitBtn>(p, "btFichaLote", 24);
    btFichaLote->setText(QStringLiteral("E"));
    btFichaLote->setToolTip(Traduz(QStringLiteral("Entradas de matrizes no lote")));
    btFichaLote->move(kCampo + 232, y);
    btFichaLote->OnClick = [this] { btFichaLoteClick(); };
    btFichaLote->hide();
    lbSaldoLote = etiqueta(p, "lbSaldoLote", kCampo + 260, y, 120);

    pnLocalizacaoLote = new TvdPanel(p);
    pnLocalizacaoLote->setObjectName(QStringLiteral("pnLocalizacaoLote"));
    pnLocalizacaoLote->BevelOuter = bvNone;
    pnLocalizacaoLote->setGeometry(0, y += kLinha, 460, kLinha);
    seSalaLote = CriaControle<TvdSearch>(pnLocalizacaoLote, "seSalaLote", 150);
    stSalaLote = rotulo(pnLocalizacaoLote, "stSalaLote", QStringLiteral("Localização lote"), seSalaLote, kRotulo, 0);
    stSalaLote->vdGenero = geFeminino;
    // Once both the lot and the room are known, the balance shown is that of the lot in this room.
    // seLotevdAfterLookup leaves the balance blank until then when lots have rooms.
    seSalaLote->vdAfterLookup = [this](QObject*) {
        if (!seSalaLote->text().trimmed().isEmpty() && !CodigoEscolhido(seLote, "cdLote").isEmpty()) {
            const qint64 saldo = mrSQLFirebird.RetornaSaldoLoteSala(qyGeral(), QString::number(FaseInicialLote), CodigoEscolhido(seLote, "cdLote"),
                                                                   CodigoEscolhido(seSalaLote, "cdSala"));
            qyGeral().Close();
            lbSaldoLote->setText(QString::number(saldo) + QLatin1Char(' ') + Traduz(QStringLiteral("leitões")));
        }
    };

    ebObsLote = CriaControle<TvdEdit>(p, "ebObsLote", 200);
    LimitaPelaColuna(ebObsLote, QStringLiteral("emrLote"), QStringLiteral("Obs"));
    stObsLote = rotulo(p, "stObsLote", QStringLiteral("Obs. do lote"), ebObsLote, kRotulo, y += kLinha);
    stObsLote->vdGenero = geFeminino;

    pnLocalizacao = new TvdPanel(p);
    pnLocalizacao->setObjectName(QStringLiteral("pnLocalizacao"));
    pnLocalizacao->BevelOuter = bvNone;
    pnLocalizacao->setGeometry(0, y += kLinha, 460, 2 * kLinha);
    seSala = CriaControle<TvdSearch>(pnLocalizacao, "seSala", 150);
    stSala = rotulo(pnLocalizacao, "stSala", QStringLiteral("Localização matriz"), seSala, kRotulo, 0);
    stSala->vdGenero = geFeminino;
    edBaia = CriaControle<TvdEdit>(pnLocalizacao, "edBaia", 80);
    LimitaPelaColuna(edBaia, QStringLiteral("emrDesmame"), QStringLiteral("nuBaia"));
    stBaia = rotulo(pnLocalizacao, "stBaia", QStringLiteral("Baia"), edBaia, kRotulo, kLinha);
    stBaia->vdGenero = geFeminino;

    PesoMatriz = CriaNumero(p, "PesoMatriz", 2, 80, 7);
    stPesoMatriz = rotulo(p, "stPesoMatriz", QStringLiteral("Peso da &matriz"), PesoMatriz, kRotulo, y += 2 * kLinha);
    EspessuraToucinhoMatriz = CriaNumero(p, "EspessuraToucinhoMatriz", 0, 45, 3);
    stEspessura = rotulo(p, "stEspessura", QStringLiteral("Esp. &toucinho"), EspessuraToucinhoMatriz, kRotulo, y += kLinha);
    stEspessura->vdGenero = geFeminino;
    cbScoreCorporal = CriaControle<QComboBox>(p, "cbScoreCorporal", 60);
    // The items run from 0 to 5, so an item's index equals its score and PreencheCampos can use
    // the stored score as the index. Index -1 means that no score was given.
    cbScoreCorporal->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5")});
    cbScoreCorporal->setCurrentIndex(-1);
    stScore = rotulo(p, "stScore", QStringLiteral("Escore corporal"), cbScoreCorporal, kRotulo, y += kLinha);
    edObs = CriaControle<TvdEdit>(p, "edObs", 280);
    edObs->setMaxLength(60);
    stObs = rotulo(p, "stObs", QStringLiteral("&Obs. do desmame"), edObs, kRotulo, y += kLinha);
    stObs->vdGenero = geFeminino;

    // the litter's figures on the right of the counts
    const int xr = 360;
    lbVivos = etiqueta(p, "lbVivos", xr, gbDesmamados->y() + 20, 160, true);
    lbSaldo = etiqueta(p, "lbSaldo", xr, gbDesmamados->y() + 20 + kLinha, 160, true);
    lbAvisoLote = new QLabel(p);
    lbAvisoLote->setObjectName(QStringLiteral("lbAvisoLote"));
    lbAvisoLote->setWordWrap(true);
    lbAvisoLote->setGeometry(xr, gbDesmamados->y() + 20 + 3 * kLinha, 150, 64);
    lbAvisoLote->setText(
        Traduz(QStringLiteral("Algumas informações não poderão ser alteradas porque o lote não está mais no local de desmame")));
    pinta(lbAvisoLote, QColor(0xF2, 0x65, 0x54));
    lbAvisoLote->hide();

    // A room registered from a lookup starts as a room of where the sow or the lot goes: the
    // farrowing unit for a partial weaning, the mating unit otherwise, the nursery for the lot.
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        // A form of another type goes to the base handler. TipoDesmame is read when the
        // registration form opens, so the room type follows the weaning as it stands at that
        // moment.
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        if (!sala) return eventoOnAfterCreateForm(s, f);
        ConfiguraCadastroSala(sala, {TipoDesmame == QLatin1Char('P') ? QStringLiteral("P") : QStringLiteral("C")});
        sala->SetAbertoPelaPesquisa(true);
    };
    seSalaLote->EventosCadastro.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) {
        auto* sala = qobject_cast<TfmrCadSalaIAE*>(f);
        if (!sala) return eventoOnAfterCreateForm(s, f);
        ConfiguraCadastroSala(sala, {QStringLiteral("D")});
        sala->SetAbertoPelaPesquisa(true);
    };
    for (TvdSearch* s : {seLote, seSala, seSalaLote})
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };

    btCalc = CriaControle<TvdBitBtn>(this, "btCalc", 26);
    btCalc->setText(QStringLiteral("="));
    btCalc->setToolTip(Traduz(QStringLiteral("Calculadora")));
}

void TfmrCadDesmameIAE::FormCreate() {
    TfmrBaseMatrizIAE::FormCreate();
    m_alturaProjeto = height();
    ConfiguraBotaoCalculadora(btCalc);
    if (btConfirmar) btCalc->move(btConfirmar->x() - btCalc->width() - 8, btConfirmar->y());
    lbVivos->clear();
    lbSaldo->clear();
    lbSaldoLote->clear();
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes Lactantes")), {}, true,
                            {QStringLiteral("nuCiclos;") + Traduz(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("Dias;") + Traduz(QStringLiteral("Dias em lactação")) + QStringLiteral(";110")});
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    AplicaPresetPesquisa(seMatriz, p);
    // The year is cut to two digits and padded, so 2007 gives 07 and the tip shows the lot of the
    // first week as 0107.
    const QString ano = QStringLiteral("%1").arg(HojePrograma().year() % 100, 2, 10, QLatin1Char('0'));
    btCriaLoteEspecial->setToolTip(Traduz(QStringLiteral("Clique aqui para CADASTRAR um novo Lote de desmame no formato SEMANA + ANO"),
                                          QStringLiteral("* BT_LOTE_SEMANA_ANO")) +
                                   QStringLiteral(" (01") + ano + QStringLiteral(", 02") + ano + QStringLiteral(", ..., 50") + ano +
                                   QLatin1Char(')'));
}

void TfmrCadDesmameIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrDesmame"));
    SetCampoChave(QStringLiteral("cdDesmame"));
    SetOperacaoMatriz(QLatin1Char('D'));
    ControleChave = nullptr;
}

// An exit handler also runs when the user leaves a field by clicking Cancel, and by then that
// button has the focus. The handlers test this first, since a refusal that moved the focus back
// would keep the user from cancelling.
bool TfmrCadDesmameIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// True when the litter's weight is typed and the piglet's is derived; otherwise it is the other
// way round. PreparaTela, nuDesmamadoExit and PesoLeitegadaExit must agree on this choice, so they
// all ask here.
bool TfmrCadDesmameIAE::pesoPorLeitegada() const { return flag("flPesoLeitoesDesmame") == QLatin1String("T"); }

// Shows the message, puts the focus on the field at fault and throws, so nothing after a call to
// it runs. The exception is the silent one because the user has already been told. The focus may
// be null, and a field that is disabled or hidden is left alone.
void TfmrCadDesmameIAE::recusa(QWidget* foco, const QString& mensagem, const QStringList& valores) {
    ::MensagemErro(mensagem, valores);
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TfmrCadDesmameIAE::listaLotes(bool todos) {
    TPresetPesquisa p;
    ConfiguraPesquisaLote(p);
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lote"));
    p.colunas = {{QStringLiteral("nmLote"), Traduz(QStringLiteral("Nome")), 130}, {QStringLiteral("Idade"), Traduz(QStringLiteral("Idade")), 80}};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("L.nmLote")};
    p.vdOrderFields = {QStringLiteral("L.nmLote")};
    p.vdFormName = QStringLiteral("fmrCadLoteIAE");
    AplicaPresetPesquisa(seLote, p);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    const QString fase = QString::number(FaseInicialLote);
    mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase,
                                            todos ? QString() : QStringLiteral("A,") + fase, {}, false, 0);
}

// Prepares lookups, permissions and layout for the current mode. Connections and FaseInicialLote
// come first because the lists need them, and the layout comes last because it depends on which
// fields the steps before have hidden.
void TfmrCadDesmameIAE::PreparaTela() {
    GaranteCriacao();
    TvdConnection* conexao = Ciclo.Conexao();
    for (TvdSearch* s : {seLote, seSalaLote, seSala}) s->SetvdConnection(conexao);
    FaseInicialLote = RetornaFaseInicialLote();
    const bool inclusao = Operacao() == QLatin1Char('I');
    if (inclusao) {
        PrimeiraMatriz = true;
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        mrSQLFirebird.RetornaMatrizesParaDesmame(seMatriz->Config.vdSQL, {}, {}, 1);
        listaLotes(false);
    } else {
        // The sow of a stored weaning may no longer be waiting to be weaned, so the lookup takes
        // sows from the whole selection and not just those of RetornaMatrizesParaDesmame. In mode
        // A she cannot be exchanged for another.
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        TmrCustomSQL::TFiltroMatrizesSelecao todas;
        todas.ordem = QStringLiteral("M.Id1");
        mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, todas);
        seMatriz->setEnabled(Operacao() != QLatin1Char('A'));
        listaLotes(true);
    }
    TPresetPesquisa salaLote;
    // The lot's rooms are those of the phase that follows phase 2, since that is where the weaned
    // piglets go.
    const int proxima = RetornaProximaFase(2);
    ConfiguraPesquisaSalaSaldo(salaLote, RetornaNomeFase(proxima, false), true);
    AplicaPresetPesquisa(seSalaLote, salaLote);
    seSalaLote->Config.vdPrimaryKeyName = QStringLiteral("S.cdSala");
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote->Config.vdSQL, QString::number(proxima), {}, vdAplicacao.GetEmpresa(), false);
    const bool digitados = controleMaternidadeDigitado();
    nuRecebido->setEnabled(digitados);
    nuDoado->setEnabled(digitados);
    TfmrBaseMatrizIAE::PreparaTela();
    ConfiguraCampoEscoreCorporal(stPesoMatriz, PesoMatriz, stScore, cbScoreCorporal, EspessuraToucinhoMatriz);
    stEspessura->setVisible(!EspessuraToucinhoMatriz->isHidden());
    // The permission can only take away: it disables the two counts when the user may not change
    // them, but does not enable them where the farm's setting has them off.
    if (Operacao() != QLatin1Char('E')) {
        bool incluir = true, alterar = true;
        RetornaPermissaoTela(*conexao, QStringLiteral("fmrCadDesmameIAE-gbDesmamados"), incluir, alterar);
        if (!alterar) {
            nuRecebido->setEnabled(false);
            nuDoado->setEnabled(false);
        }
    }
    // the weight typed is required; the other one follows from it
    const bool leitegada = pesoPorLeitegada();
    // The derived weight is read-only and out of the Tab order, so the two weights cannot be typed
    // to disagree. PesoLeitegadaExit fills it from the typed one.
    TvdMoney* calculado = leitegada ? PesoLeitao : PesoLeitegada;
    calculado->setReadOnly(true);
    calculado->setFocusPolicy(Qt::NoFocus);
    (leitegada ? stPesoLeitegada : stPesoLeitao)->SetvdRequiredField(true);
    pnLocalizacaoLote->setVisible(lotesComSala());
    stSalaLote->SetvdRequiredField(lotesComSala());
    pnLocalizacao->setVisible(matrizesComSala());
    stSala->SetvdRequiredField(matrizesComSala());
    if (Operacao() == QLatin1Char('E')) btLeitao->setEnabled(false);
    int fase = 1;
    // The rooms offered to the sow follow the weaning type: 2 for a partial weaning, 0 for a null
    // one and 1 for the rest. A new weaning starts with 1, and AtualizaTipoDesmame adjusts the
    // rooms when the counts change the type. A room already chosen keeps its list.
    if (Operacao() == QLatin1Char('A')) fase = TipoDesmame == QLatin1Char('P') ? 2 : TipoDesmame == QLatin1Char('0') ? 0 : 1;
    if (seSala->text().trimmed().isEmpty()) TmrCadDesmameIAEController::FiltraSalas(seSala, fase);
    // the form is as tall as what it shows
    // move what follows a hidden panel up
    int y = seLote->y() + kLinha;
    // isHidden is asked and not isVisible, because the children of a window not yet shown are not
    // visible even when nobody hid them, and the rows would then collapse.
    if (!pnLocalizacaoLote->isHidden()) y += kLinha;
    stObsLote->move(stObsLote->x(), y);
    ebObsLote->move(ebObsLote->x(), y);
    y += kLinha;
    pnLocalizacao->move(0, y);
    if (!pnLocalizacao->isHidden()) y += 2 * kLinha;
    for (auto [r, c] : std::initializer_list<std::pair<QWidget*, QWidget*>>{
             {stPesoMatriz, PesoMatriz}, {stEspessura, EspessuraToucinhoMatriz}, {stScore, cbScoreCorporal}, {stObs, edObs}}) {
        // A hidden field takes no row, so those after it move up by 26 pixels each. The window
        // ends 100 pixels below the last row and is at least 440 high, which keeps room for the
        // counts.
        if (c->isHidden()) continue;
        r->move(r->x(), y);
        c->move(c->x(), y);
        y += kLinha;
    }
    resize(width(), qMax(y + 100, 440));
}

// The minimums go back to zero together with the counts. Left as they were, they would hold the
// next sow to the transfers of the previous one.
void TfmrCadDesmameIAE::zeraContagens() {
    for (TvdMoney* m : {nuRecebido, nuDoado, nuMorto, nuJahDesmamado, nuDesmamado}) m->SetValor(0);
    nuVivo = SaldoDesmame = RecebidoMinimo = DoadoMinimo = 0;
    lbVivos->clear();
    lbSaldo->clear();
}

// Loads the birth and its covering into the form's fields. The condition is placed in the SQL as
// it is, using the aliases P and C, so callers must pass codes through CodigoSQL. A birth without
// a mean birth date uses its start date, and one without a mean weight uses 0.
void TfmrCadDesmameIAE::leParto(const QString& condicao) {
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT P.cdParto, P.cdCobertura, P.cdSala, P.nuBaia, P.dtInicioParto, P.dtMediaNascimento,"),
                          QStringLiteral("P.PesoMedioNascimento, P.nuVivo, C.flMaeDeLeite"),
                          QStringLiteral("FROM emrParto AS P INNER JOIN emrCobertura AS C ON P.cdCobertura = C.cdCobertura"),
                          QStringLiteral("WHERE ") + condicao};
    q.Open();
    if (!q.IsEmpty()) {
        cdParto = texto(q.FieldByName(QStringLiteral("cdParto")));
        cdCobertura = texto(q.FieldByName(QStringLiteral("cdCobertura")));
        dtParto = q.FieldByName(QStringLiteral("dtInicioParto")).AsDate();
        const TvdField media = q.FieldByName(QStringLiteral("dtMediaNascimento"));
        dtMediaNascimento = media.IsNull() ? dtParto : media.AsDate();
        const TvdField peso = q.FieldByName(QStringLiteral("PesoMedioNascimento"));
        PesoMedioNascimento = peso.IsNull() ? 0 : peso.AsFloat();
        nuVivo = inteiro(q.FieldByName(QStringLiteral("nuVivo")));
        MaeDeLeite = texto(q.FieldByName(QStringLiteral("flMaeDeLeite"))) == QLatin1String("S");
    }
    q.Close();
}

void TfmrCadDesmameIAE::seMatrizvdAfterLookup(QObject* sender) {
    TfmrBaseMatrizIAE::seMatrizvdAfterLookup(sender);
    CarregaDadosParto(false);
}

// Reloads the birth and the piglet balance of the chosen sow. With mantemDigitados true, as after
// a piglet death registered from this screen, the received and donated numbers already typed are
// kept and just the rest is worked out again. With no sow chosen it empties the counts, the birth
// and the date.
void TfmrCadDesmameIAE::CarregaDadosParto(bool mantemDigitados) {
    const QString cdMatriz = CodigoEscolhido(seMatriz, "cdMatriz");
    if (cdMatriz.isEmpty()) {
        lbMaeDeLeite->hide();
        zeraContagens();
        cdParto.clear();
        cdCobertura.clear();
        daDesmame->clear();
        return;
    }
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT cdSala FROM emrMatriz WHERE cdMatriz = ") + TmrCustomSQL::CodigoSQL(cdMatriz)};
    q.Open();
    // The sow's present room is kept for ConfiguraSalaMatriz, which needs it to set up her room
    // for the type of weaning.
    SalaAtualMatriz = q.IsEmpty() ? QString() : texto(q.FieldByName(QStringLiteral("cdSala")));
    q.Close();
    // Besides returning the balance, RetornaSaldoLeitoesParto leaves its row open in q. The four
    // counts are copied out before the query is closed, because the steps that follow use the same
    // query again.
    const auto saldo = [&](const QDate& limite) {
        SaldoDesmame = mrSQLFirebird.RetornaSaldoLeitoesParto(q, cdParto, limite);
        struct {
            int mortos, jah, recebidos, doados;
        } r{inteiro(q.FieldByName(QStringLiteral("Mortos"))), inteiro(q.FieldByName(QStringLiteral("JahDesmamados"))),
            inteiro(q.FieldByName(QStringLiteral("Recebidos"))), inteiro(q.FieldByName(QStringLiteral("Doados")))};
        q.Close();
        return r;
    };
    if (Operacao() == QLatin1Char('I')) {
        // A sow has one birth per cycle, so the latest one is taken; the cycle and then the code
        // settle births that start on the same date.
        leParto(QStringLiteral("P.cdParto = (SELECT ") + mrSQLFirebird.GetSQLTop() + QStringLiteral(" 1 cdParto FROM emrParto WHERE cdMatriz = ") +
                TmrCustomSQL::CodigoSQL(cdMatriz) + QStringLiteral(" ORDER BY dtInicioParto DESC, Ciclo DESC, cdParto DESC)"));
        lbMaeDeLeite->setVisible(MaeDeLeite);
        lbVivos->setText(Traduz(QStringLiteral("Nasc. vivos")) + QStringLiteral(": ") + QString::number(nuVivo));
        const auto s = saldo({});
        lbSaldo->setText(Traduz(QStringLiteral("Leitões a desmamar")) + QStringLiteral(": ") + QString::number(SaldoDesmame));
        // Just the first sow of a session gets a proposed date. A mean birth on 1 March with 21
        // days of lactation proposes 22 March. For later sows the date is left as it is, so a
        // batch weaned on one day need not be typed again.
        if (PrimeiraMatriz && dtMediaNascimento.isValid())
            daDesmame->SetData(dtMediaNascimento.addDays(int(ContextoGranja.DiasLactacao_R)));
        nuMorto->SetValor(s.mortos);
        nuJahDesmamado->SetValor(s.jah);
        if (mantemDigitados) {
            // The null sender skips the minimum checks and the test for Cancel. What remains is
            // the new balance, computed from the typed transfers and the fresh number of deaths.
            nuRecebidoExit(nullptr);
        } else {
            nuRecebido->SetValor(s.recebidos);
            nuDoado->SetValor(s.doados);
            // What is already registered becomes the floor: nuRecebidoExit refuses a number below
            // it, since those piglets have already been moved.
            RecebidoMinimo = s.recebidos;
            DoadoMinimo = s.doados;
            nuDesmamado->SetValor(SaldoDesmame);
        }
        // this integrator weans every litter into the lot of the week
        if (EhIntegradora(Integradoras::Quenda)) CriaLoteSemana(true);
        if (dtMediaNascimento.isValid()) daPrevisao->SetData(dtMediaNascimento.addDays(int(ContextoGranja.DiasLactacao_R)));
        // Comes last in this branch because it may clear the sow and abort, which must not leave
        // half of the steps above undone.
        PerguntaTatuagens();
    } else {
        // A stored weaning is tied to its covering, so the birth is found through that and not as
        // the sow's latest, which may belong to a later cycle.
        leParto(QStringLiteral("P.cdCobertura = ") + TmrCustomSQL::CodigoSQL(dsDadosCad->FieldByName(QStringLiteral("cdCobertura")).AsString().trimmed()));
        lbMaeDeLeite->setVisible(MaeDeLeite);
        lbVivos->setText(Traduz(QStringLiteral("Nasc. vivos")) + QStringLiteral(": ") + QString::number(nuVivo));
        if (Operacao() == QLatin1Char('A')) {
            saldo({});
            lbSaldo->setText(Traduz(QStringLiteral("Leitões a desmamar")) + QStringLiteral(": ") + QString::number(SaldoDesmame));
        }
    }
    if (dtMediaNascimento.isValid()) daPrevisao->SetData(dtMediaNascimento.addDays(int(ContextoGranja.DiasLactacao_R)));
}

// Applies to one integrator and one language setting only. If piglets of the birth have no tattoo,
// the user must answer yes (6) to go on. Otherwise the sow is cleared and the action aborted; the
// nested CarregaDadosParto ends early because no sow is chosen any more.
void TfmrCadDesmameIAE::PerguntaTatuagens() {
    if (!EhIntegradora(Integradoras::Galdren)) return;
    const QString idioma = vdAplicacao.OnFlagIdioma ? vdAplicacao.OnFlagIdioma() : QString();
    if (idioma != QLatin1String("4")) return;
    const bool semTatuagem = mrSQLFirebird.DesmameSemTatuagem(qyGeral(), cdParto);
    if (!semTatuagem || ::MensagemConfirmacao(msg_cDesmameSemTatuagem) == 6) return;
    seMatriz->Clear();
    CarregaDadosParto(false);
    seMatriz->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

// Fills the screen from the stored weaning. The order is binding: stored values first, then the
// sow, whose lookup loads cdParto for the queries below, then the counts, and the locks last,
// because nuDesmamadoExit enables some of the same fields.
void TfmrCadDesmameIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery& d = *dsDadosCad;
    auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    m_chave = texto(campo("cdDesmame"));
    m_desmamadoGravado = inteiro(campo("nuDesmamado"));
    m_cdMovGravado = texto(campo("cdMovAnimais"));
    m_cdLoteGravado = texto(campo("cdLote"));
    m_dtGravado = campo("dtDesmame").AsDate();
    m_parcialGravado = texto(campo("flDesmameParcial")) == QLatin1String("S");
    m_registroSemSala = campo("cdSala").IsNull();
    seMatriz->PesquisaCodigo(texto(campo("cdMatriz")));
    if (!m_cdLoteGravado.isEmpty()) seLote->PesquisaCodigo(m_cdLoteGravado);
    daDesmame->SetData(m_dtGravado);
    nuDesmamado->SetValor(m_desmamadoGravado);
    nuDesclassificado->SetValor(inteiro(campo("nuDesclassificado")));
    TvdQuery& q = qyGeral();
    // While changing a weaning the floors come from the maternity movements of this birth. The
    // weaning's own key is passed along, so the query knows which record is being edited.
    RecebidoMinimo = mrSQLFirebird.RetornaMovimentosMaternidadeParto(q, cdParto, m_chave, true);
    DoadoMinimo = mrSQLFirebird.RetornaMovimentosMaternidadeParto(q, cdParto, m_chave, false);
    nuRecebido->SetValor(inteiro(campo("nuRecebido")));
    nuDoado->SetValor(inteiro(campo("nuDoado")));
    nuMorto->SetValor(inteiro(campo("nuMorto")));
    mrSQLFirebird.RetornaSaldoLeitoesParto(q, cdParto, m_dtGravado);
    // The balance up to the weaning date includes this weaning, so its own piglets are taken out.
    // If 12 were weaned by then and 10 of them here, 2 were weaned before.
    nuJahDesmamado->SetValor(inteiro(q.FieldByName(QStringLiteral("JahDesmamados"))) - m_desmamadoGravado);
    q.Close();
    const TvdField peso = campo("PesoLeitegada");
    if (!peso.IsNull()) {
        PesoLeitegada->SetValor(peso.AsFloat());
        // The record holds the litter's weight, so the piglet's is worked out: 66 kg for 11
        // piglets gives 6 kg. The divisor is at least 1, which keeps a null weaning from dividing
        // by zero.
        PesoLeitao->SetValor(peso.AsFloat() / qMax(m_desmamadoGravado, 1));
    }
    if (!campo("PesoMatriz").IsNull()) PesoMatriz->SetValor(campo("PesoMatriz").AsFloat());
    if (!campo("EspessuraToucinhoMatriz").IsNull()) EspessuraToucinhoMatriz->SetValor(campo("EspessuraToucinhoMatriz").AsFloat());
    cbScoreCorporal->setCurrentIndex(campo("ScoreCorporal").IsNull() ? -1 : inteiro(campo("ScoreCorporal")));
    edObs->setText(texto(campo("Obs")));
    // The stored partial flag wins over the count; without it, 0 piglets means a null weaning and
    // any other number a whole one.
    if (m_parcialGravado) TipoDesmame = QLatin1Char('P');
    else TipoDesmame = m_desmamadoGravado == 0 ? QLatin1Char('0') : QLatin1Char('N');
    m_tipoAnterior = TipoDesmame;
    lbDesmame->setVisible(TipoDesmame != QLatin1Char('N'));
    lbDesmame->setText(TipoDesmame == QLatin1Char('P') ? Traduz(QStringLiteral("DESMAME PARCIAL")).toUpper()
                                                       : Traduz(QStringLiteral("DESMAME NULO")).toUpper());
    // Passing false keeps the focus where it is. At this point the count equals the stored one, so
    // a stored null weaning is not treated as a new one and nothing is erased.
    nuDesmamadoExit(false);
    // the lot may change only while its piglets are still where they were weaned
    const QString situacao = m_cdLoteGravado.isEmpty() ? QString() : mrSQLFirebird.RetornaSituacaoLote(q, m_cdLoteGravado);
    q.Close();
    // The piglets count as still in place when there is no lot, when the lot is in its starting
    // phase or when its situation is A.
    const bool loteNoDesmame = m_cdLoteGravado.isEmpty() || situacao == QString::number(FaseInicialLote) || situacao == QLatin1String("A");
    for (QWidget* w : {static_cast<QWidget*>(seLote), static_cast<QWidget*>(seSalaLote), static_cast<QWidget*>(btCriaLoteEspecial)})
        w->setEnabled(w->isEnabled() && loteNoDesmame && Operacao() == QLatin1Char('A'));
    const bool posterior = OperacaoPosterior.data.isValid();
    // The count and the date are locked when the lot has moved on with piglets from this weaning,
    // when the sow has a later event, or when deleting. A stored null weaning put no piglets in
    // the lot, so the lot's situation does not lock it.
    const bool travaContagem = (!loteNoDesmame && m_desmamadoGravado != 0) || posterior || Operacao() == QLatin1Char('E');
    nuDesmamado->setEnabled(!travaContagem);
    daDesmame->setEnabled(!travaContagem);
    nuRecebido->setEnabled(nuDesmamado->isEnabled() && controleMaternidadeDigitado());
    nuDoado->setEnabled(nuDesmamado->isEnabled() && controleMaternidadeDigitado());
    nuMorto->setEnabled(false);
    lbAvisoLote->setVisible(!loteNoDesmame);
    if (!campo("cdSala").IsNull()) seSala->PesquisaCodigo(texto(campo("cdSala")));
    edBaia->setText(texto(campo("nuBaia")));
    // The lot's room is kept in the animal movement and not in the weaning. It is filled in after
    // the lot because seLotevdAfterLookup clears the room, and it is remembered for ExcluiDados.
    if (lotesComSala() && !m_cdMovGravado.isEmpty()) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(m_cdMovGravado)};
        q.Open();
        m_salaLoteGravada = q.IsEmpty() ? QString() : texto(q.FieldByName(QStringLiteral("cdSalaLote")));
        q.Close();
        if (!m_salaLoteGravada.isEmpty()) seSalaLote->PesquisaCodigo(m_salaLoteGravada);
    }
}

// Reads the counts from the controls in one place, so the type, the balance and the record are all
// based on the same numbers. The live births are not a control: they come from the birth loaded by
// leParto.
TContagemDesmame TfmrCadDesmameIAE::Contagem() const {
    TContagemDesmame c;
    c.vivos = nuVivo;
    c.recebidos = int(nuRecebido->GetValorInteiro());
    c.doados = int(nuDoado->GetValorInteiro());
    c.mortos = int(nuMorto->GetValorInteiro());
    c.jahDesmamados = int(nuJahDesmamado->GetValorInteiro());
    c.desmamados = int(nuDesmamado->GetValorInteiro());
    return c;
}

// Checks the field just left against its floor and, on entry, proposes all the remaining piglets
// as weaned. With a floor of 3, typing 2 puts 3 back and refuses. The value is restored before
// recusa, because that call throws.
void TfmrCadDesmameIAE::nuRecebidoExit(TvdMoney* sender) {
    if (sender && saindoParaCancelar()) return;
    if (sender == nuRecebido && nuRecebido->isEnabled() && nuRecebido->GetValorInteiro() < RecebidoMinimo) {
        nuRecebido->SetValor(RecebidoMinimo);
        recusa(nuRecebido, msg_eAlteracaoRecebidoAntesDoDesmame, {QString::number(RecebidoMinimo)});
    }
    if (sender == nuDoado && nuDoado->isEnabled() && nuDoado->GetValorInteiro() < DoadoMinimo) {
        nuDoado->SetValor(DoadoMinimo);
        recusa(nuDoado, msg_eAlteracaoDoadoAntesDoDesmame, {QString::number(DoadoMinimo)});
    }
    // When changing a weaning the stored number must stand until the user edits it, so the
    // proposal is made on entry only.
    if (Operacao() != QLatin1Char('I')) return;
    const TContagemDesmame c = Contagem();
    SaldoDesmame = c.Disponiveis();
    nuDesmamado->SetValor(SaldoDesmame);
    lbSaldo->setText(Traduz(QStringLiteral("Leitões a desmamar")) + QStringLiteral(": ") + QString::number(SaldoDesmame));
    nuDesmamadoExit(false);
}

// Works out the weaning type from all the counts and applies what depends on it: the red label,
// the limits of the number weaned and the sow's room. It runs when the count is left, when
// validating and once more just before saving, so that the saved type matches the final numbers.
void TfmrCadDesmameIAE::AtualizaTipoDesmame() {
    if (saindoParaCancelar()) return;
    const TContagemDesmame c = Contagem();
    TipoDesmame = TmrCadDesmameIAEController::TipoDesmame(c);
    lbDesmame->setVisible(TipoDesmame != QLatin1Char('N'));
    if (TipoDesmame == QLatin1Char('P')) lbDesmame->setText(Traduz(QStringLiteral("DESMAME PARCIAL")).toUpper());
    if (TipoDesmame == QLatin1Char('0')) lbDesmame->setText(Traduz(QStringLiteral("DESMAME NULO")).toUpper());
    // A null weaning has no number to hold to limits. When LeLimitesValidacao returns false, the
    // check is skipped.
    if (c.desmamados != 0 && Ciclo.Conexao()) {
        TLimitesValidacao l;
        if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, kNuDesmamado, l))
            ValidaLimitesEdicao(l, nuDesmamado, stDesmamado, c.desmamados, Traduz(QStringLiteral("desmame")), Traduz(QStringLiteral("leitões")), 0);
    }
    if (!pnLocalizacao->isHidden() || seSala)
        TmrCadDesmameIAEController::ConfiguraSalaMatriz(seSala, TipoDesmame, Operacao(), SalaAtualMatriz, m_registroSemSala, m_tipoAnterior);
    // Updated only after ConfiguraSalaMatriz has been given both types, so that the call can
    // compare the previous type with the new one.
    m_tipoAnterior = TipoDesmame;
}

// Switches the weight and lot fields on or off, depending on whether any piglet is weaned.
// saiuDoCampo is true just when the user leaves the field: then Cancel is respected and the focus
// moves on. Calls made by code pass false and leave the focus alone.
void TfmrCadDesmameIAE::nuDesmamadoExit(bool saiuDoCampo) {
    if (saiuDoCampo && saindoParaCancelar()) return;
    const bool desmama = nuDesmamado->GetValorInteiro() != 0;
    TvdMoney* digitado = pesoPorLeitegada() ? PesoLeitegada : PesoLeitao;
    digitado->setEnabled(desmama);
    (pesoPorLeitegada() ? stPesoLeitegada : stPesoLeitao)->SetvdRequiredField(desmama);
    const bool loteLivre = Operacao() != QLatin1Char('E');
    for (QWidget* w : {static_cast<QWidget*>(seLote), static_cast<QWidget*>(seSalaLote), static_cast<QWidget*>(btCriaLoteEspecial),
                       static_cast<QWidget*>(ebObsLote)})
        w->setEnabled(desmama && loteLivre);
    stLote->SetvdRequiredField(desmama);
    stSalaLote->SetvdRequiredField(desmama && lotesComSala());
    // A weaning stored as null is left out when it is edited, since nothing changed. Zero counts
    // as a new null weaning on entry, or when the record had piglets before.
    const bool nulo = !desmama && (Operacao() == QLatin1Char('I') || m_desmamadoGravado != 0);
    if (Operacao() == QLatin1Char('I') && desmama) {
        TipoDesmame = QLatin1Char('N');
        lbDesmame->hide();
        if (saiuDoCampo) digitado->setFocus(Qt::OtherFocusReason);
    } else if (nulo) {
        TipoDesmame = QLatin1Char('0');
        lbDesmame->setText(Traduz(QStringLiteral("DESMAME NULO")).toUpper());
        lbDesmame->show();
        // A null weaning has no weight and no lot, so what was typed for them is wiped and cannot
        // reappear in the record.
        PesoLeitegada->SetValor(0);
        PesoLeitao->SetValor(0);
        seLote->Clear();
        seSalaLote->Clear();
        ebObsLote->clear();
        lbSaldoLote->clear();
        if (saiuDoCampo) edObs->setFocus(Qt::OtherFocusReason);
    }
}

// Derives one weight from the other by the number weaned: 63 kg for 10 piglets gives 6.3 kg each,
// and 6.3 kg typed gives 63 kg for the litter. With both at 0 there is nothing to derive, and with
// no piglets the number is taken as 1.
void TfmrCadDesmameIAE::PesoLeitegadaExit() {
    if (saindoParaCancelar()) return;
    if (PesoLeitegada->GetValor() == 0 && PesoLeitao->GetValor() == 0) return;
    const int n = qMax(int(nuDesmamado->GetValorInteiro()), 1);
    if (pesoPorLeitegada()) PesoLeitao->SetValor(PesoLeitegada->GetValor() / n);
    else PesoLeitegada->SetValor(n * PesoLeitao->GetValor());
    // The limits are checked just while the form is visible, so filling it before it is shown
    // raises no message. It is the weight per piglet that is compared, whichever was typed, but
    // the message uses the label of the field the user filled in.
    if (isVisible() && PesoLeitegada->GetValor() != 0 && Ciclo.Conexao()) {
        TLimitesValidacao l;
        if (LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, kPesoLeitaoDesmame, l))
            ValidaLimitesEdicao(l, PesoLeitao, pesoPorLeitegada() ? stPesoLeitegada : stPesoLeitao, PesoLeitao->GetValor(),
                                Traduz(QStringLiteral("peso médio de desmame")), QStringLiteral("Kg"), 3);
    }
}

void TfmrCadDesmameIAE::daDesmameExit() { ValidaDataDesmame(); }

// Returns quietly while the date or the sow is missing, since there is nothing yet to compare.
// Otherwise the date must fit between the sow's previous and next events, and then the age at
// weaning is checked.
void TfmrCadDesmameIAE::ValidaDataDesmame() {
    if (saindoParaCancelar()) return;
    const QDate data = daDesmame->GetData();
    if (!data.isValid() || CodigoEscolhido(seMatriz, "cdMatriz").isEmpty()) return;
    ValidaDataEvento(daDesmame, data, OperacaoAnterior, OperacaoPosterior, RetornaNomeEvento(QLatin1Char('D')));
    // A foster mother may not be weaned on the very day stored as the start of her birth. The date
    // is cleared before the refusal, because recusa throws.
    if (MaeDeLeite && data == dtParto) {
        daDesmame->clear();
        recusa(daDesmame, msg_eMaeDeLeiteEDesmame);
    }
    if (OperacaoAnterior.data.isValid() && dtMediaNascimento.isValid()) {
        // This call places qyParam on the right row, so it must come before LimitesDoRegistro
        // reads it. The age is counted from the mean birth date: 1 March to 22 March is 21 days.
        LocalizaParametroValidacao(kIdadeMediaDesmame);
        ValidaLimitesCampo(LimitesDoRegistro(qyParam), daDesmame, stDataDesmame, int(dtMediaNascimento.daysTo(data)),
                           SemAtalho(stMatriz->text()).toLower(), Traduz(QStringLiteral("Média de Nascimento")),
                           RetornaNomeEvento(QLatin1Char('D')), dtMediaNascimento);
    }
}

// Runs the field checks again, because the values may have changed since each field was left. The
// type must be brought up to date before the partial test reads it, and the piglet totals are
// compared last, after the required fields have been checked.
void TfmrCadDesmameIAE::ValidaCamposObrigatorios() {
    ValidaDataFutura(daDesmame);
    ValidaDataDesmame();
    AtualizaTipoDesmame();
    // A whole weaning cannot become partial once the sow has a later event: a partial one would
    // leave her nursing at a time when she has already moved on.
    if (Operacao() == QLatin1Char('A') && !m_parcialGravado && TipoDesmame == QLatin1Char('P') && OperacaoPosterior.data.isValid())
        recusa(nuDesmamado, msg_eAlteracaoParaDesmameParcial, {seMatriz->text().trimmed()});
    TfmrBaseMatrizIAE::ValidaCamposObrigatorios();
    const TContagemDesmame c = Contagem();
    // With 11 piglets available, 12 weaned are refused. The focus goes to the received count if it
    // can be typed, as a missing transfer may explain the difference, and otherwise to the number
    // weaned.
    if (c.desmamados > c.Disponiveis())
        recusa(nuRecebido->isEnabled() ? static_cast<QWidget*>(nuRecebido) : nuDesmamado, msg_eLeitoesDesmame,
               {QString::number(c.Disponiveis()), QString::number(c.desmamados)});
    // Weaning zero is accepted only when no piglet is left, for example when they all died or were
    // given away.
    if (c.desmamados == 0 && c.Disponiveis() > 0) recusa(nuDesmamado, msg_eInclusaoDesmameNulo);
}

// Asks about a later stock adjustment before the base class starts to confirm, so a refusal here
// leaves nothing written. The weaning's own stored movement is passed to the query along with the
// date.
void TfmrCadDesmameIAE::btConfirmarClick() {
    const QDate data = daDesmame->GetData();
    if (data.isValid() && Ciclo.Conexao()) {
        const QDate acerto = mrSQLFirebird.RetornaAjusteEstoquePosterior(qyGeral(), m_cdMovGravado, data);
        qyGeral().Close();
        if (!ConfirmaAcertoEstoquePosterior(acerto)) throw EAbortSilencioso();
    }
    TfmrBaseMatrizIAE::btConfirmarClick();
}

// Gathers what both saving and deleting need: the new values from the controls, and the stored
// ones from the Gravado fields. It runs its own queries through qyGeral, so callers must not rely
// on a row left open there.
TGravacaoDesmame TfmrCadDesmameIAE::gravacao() {
    TGravacaoDesmame g;
    TDesmame& d = g.desmame;
    const TContagemDesmame c = Contagem();
    d.cdDesmame = Operacao() == QLatin1Char('I') ? Codigo() : m_chave;
    d.cdEmpresa = vdAplicacao.GetEmpresa();
    d.cdMatriz = CodigoEscolhido(seMatriz, "cdMatriz");
    d.cdCobertura = cdCobertura;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT Ciclo FROM emrCobertura WHERE cdCobertura = ") + TmrCustomSQL::CodigoSQL(cdCobertura)};
    q.Open();
    d.Ciclo = q.IsEmpty() ? QString() : texto(q.FieldByName(QStringLiteral("Ciclo")));
    q.Close();
    // The lot, the litter's weight and the lot's room are taken just when piglets are weaned, so a
    // null weaning does not carry values left in disabled fields.
    d.cdLote = c.desmamados > 0 ? CodigoEscolhido(seLote, "cdLote") : QString();
    d.Obs = edObs->text().trimmed();
    d.ObsLote = ebObsLote->text().trimmed();
    // When the farm keeps no rooms for sows the panel is hidden, and room and pen stay empty
    // whatever the controls hold.
    if (!pnLocalizacao->isHidden()) {
        d.cdSala = CodigoEscolhido(seSala, "cdSala");
        d.nuBaia = edBaia->text().trimmed();
    }
    d.parcial = TipoDesmame == QLatin1Char('P');
    d.maeDeLeite = MaeDeLeite;
    d.cobertaNaLactacao = mrSQLFirebird.CobertaNaLactacao(q, d.cdMatriz, cdCobertura);
    d.dtDesmame = daDesmame->GetData();
    d.dtMediaNascimento = dtMediaNascimento;
    d.nuDesmamado = c.desmamados;
    d.nuDesclassificado = int(nuDesclassificado->GetValorInteiro());
    d.nuRecebido = c.recebidos;
    d.nuDoado = c.doados;
    d.nuMorto = c.mortos;
    d.PesoLeitegada = c.desmamados > 0 ? PesoLeitegada->GetValor() : 0;
    d.PesoMatriz = PesoMatriz->isHidden() ? 0 : PesoMatriz->GetValor();
    d.EspessuraToucinhoMatriz = EspessuraToucinhoMatriz->isHidden() ? 0 : EspessuraToucinhoMatriz->GetValor();
    d.ScoreCorporal = ScoreCorporalEscolhido(cbScoreCorporal);
    if (!pnLocalizacaoLote->isHidden() && c.desmamados > 0) d.cdSalaLote = CodigoEscolhido(seSalaLote, "cdSala");
    g.modo = Operacao();
    g.cdParto = cdParto;
    g.PesoMedioNascimento = PesoMedioNascimento;
    g.recebidoMinimo = RecebidoMinimo;
    g.doadoMinimo = DoadoMinimo;
    // The received and donated movements are written here when they are typed on this screen and
    // the count is not locked. Deleting needs them too, although the count is disabled in that
    // mode.
    g.movimentosMaternidade = controleMaternidadeDigitado() && (Operacao() == QLatin1Char('E') || nuDesmamado->isEnabled());
    g.proximoEvento = OperacaoPosterior.data;
    g.faseLote = FaseInicialLote;
    g.desmamadoGravado = m_desmamadoGravado;
    g.cdMovAnimaisGravado = m_cdMovGravado;
    g.cdLoteGravado = m_cdLoteGravado;
    g.dtDesmameGravado = m_dtGravado;
    return g;
}

// The type is refreshed first because gravacao copies it into the record. Each failure is turned
// into a refusal at the field that caused it, and since recusa throws, the lines after the switch
// run only when the weaning was saved.
void TfmrCadDesmameIAE::GravaDados() {
    AtualizaTipoDesmame();
    TfmrBaseMatrizIAE::GravaDados();
    TGravacaoDesmame g = gravacao();
    switch (mrSQLFirebird.RegistraDesmame(qyGeral(), g)) {
    case TFalhaDesmame::Data: recusa(daDesmame, msg_eAlteracaoDesmameLote2); break;
    case TFalhaDesmame::Quantidade: recusa(nuDesmamado, msg_eAlteracaoDesmameLote); break;
    case TFalhaDesmame::Lote: recusa(seLote, msg_eAlteracaoDesmameLote3); break;
    case TFalhaDesmame::Nenhuma: break;
    }
    // Set after a successful save, so the next sow of the session keeps the date on screen and is
    // not given a proposed one.
    PrimeiraMatriz = false;
}

// The controls were filled from the record but may have been emptied or not filled, so the type,
// the lot and the lot's room are replaced with the stored values. When the deletion is refused,
// there is no field to point at and the focus stays where it is.
void TfmrCadDesmameIAE::ExcluiDados() {
    TGravacaoDesmame g = gravacao();
    g.desmame.parcial = m_parcialGravado;
    g.desmame.cdLote = m_cdLoteGravado;
    g.desmame.cdSalaLote = m_salaLoteGravada;
    if (!mrSQLFirebird.ExcluiDesmameRegistrado(qyGeral(), g)) recusa(nullptr, msg_eExclusaoDesmameLote);
}

void TfmrCadDesmameIAE::LimpaCampos() {
    TfmrBaseMatrizIAE::LimpaCampos();
    seMatriz->Clear();
    zeraContagens();
    for (TvdMoney* m : {PesoLeitegada, PesoLeitao, PesoMatriz, EspessuraToucinhoMatriz}) m->SetValor(0);
    seSala->Clear();
    edBaia->clear();
    edObs->clear();
    cbScoreCorporal->setCurrentIndex(-1);
    TipoDesmame = QLatin1Char('N');
    lbDesmame->hide();
    lbMaeDeLeite->hide();
    daPrevisao->clear();
    cdParto.clear();
    cdCobertura.clear();
    // The lot is not cleared, so the next litter can go to the same one. Calling its handler again
    // refreshes the balance, which now includes the piglets just saved; on farms with lot rooms it
    // clears the room instead, so that has to be chosen again.
    seLotevdAfterLookup();
    seMatriz->setFocus(Qt::OtherFocusReason);
}

// Shows what depends on the lot. Without lot rooms the balance appears at once. With them the room
// list is rebuilt for this lot and the old room cleared, and the balance waits for the room to be
// chosen.
void TfmrCadDesmameIAE::seLotevdAfterLookup() {
    const QString lote = CodigoEscolhido(seLote, "cdLote");
    btFichaLote->setVisible(!lote.isEmpty());
    if (lote.isEmpty()) {
        ebObsLote->clear();
        lbSaldoLote->clear();
        return;
    }
    TvdQuery& q = qyGeral();
    if (Operacao() == QLatin1Char('I')) {
        q.Close();
        q.SQL() = QStringList{QStringLiteral("SELECT Obs FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(lote)};
        q.Open();
        ebObsLote->setText(q.IsEmpty() ? QString() : texto(q.FieldByName(QStringLiteral("Obs"))));
        q.Close();
    }
    if (!lotesComSala()) {
        // Farms of system 'D' take the balance from the weanings of the lot; the others take it
        // from the lot in its starting phase.
        const qint64 saldo = ContextoGranja.flSPS.trimmed() == QLatin1String("D")
                                 ? mrSQLFirebird.RetornaSaldoDesmameLote(q, lote)
                                 : mrSQLFirebird.RetornaSaldoLoteSala(q, QString::number(FaseInicialLote), lote);
        q.Close();
        lbSaldoLote->setText(QString::number(saldo) + QLatin1Char(' ') + Traduz(QStringLiteral("leitões")));
    } else if (Operacao() != QLatin1Char('E')) {
        seSalaLote->Clear();
        lbSaldoLote->clear();
        mrSQLFirebird.RetornaSalasSaldo(seSalaLote->Config.vdSQL, QString::number(RetornaProximaFase(2)), lote, vdAplicacao.GetEmpresa(),
                                        false);
    }
}

// Finds or creates the lot named after a week and selects it. With silencioso true nothing is
// asked, and a lot that can no longer receive piglets is simply not selected. With false the user
// confirms the creation, and such a lot is refused with a message.
void TfmrCadDesmameIAE::CriaLoteSemana(bool silencioso) {
    QDate referencia = HojePrograma();
    // The setting picks the date whose week names the lot: 'D' the weaning date, 'P' the mean
    // birth date, anything else today. Without a weaning date 'D' falls back to today, and without
    // a birth date 'P' uses 21 days before today.
    const QString semana = flag("flLoteDesmSemana");
    if (semana == QLatin1String("D") && daDesmame->GetData().isValid()) referencia = daDesmame->GetData();
    else if (semana == QLatin1String("P"))
        referencia = dtMediaNascimento.isValid() ? dtMediaNascimento : HojePrograma().addDays(-21);
    int numero = 0, ano = referencia.year();
    mrSQLFirebird.PreparaDatas(qyGeral(), referencia, referencia);  // the day's week, whoever built the table
    // The week and the year are both filled in by this call. The year starts as that of the date,
    // but in the first or last days of a year the week may belong to the neighbouring one, so the
    // name must use the returned year.
    RetornaSemanaAno(*Ciclo.Conexao(), RetornaTabelaTemp(QStringLiteral("Datas")), referencia, numero, ano);
    const QString tipo = flag("flLoteDesmTipo");
    const QString nome = TmrCustomSQL::NomeLoteSemana(numero, ano, ContextoGranja.flLoteDesmAno,
                                                      tipo.isEmpty() ? QChar() : tipo.at(0));
    TvdQuery& q = qyGeral();
    QString cdLote, situacao;
    // the button creates a lot the farm has not got yet: the user says so first
    const auto pergunta = [](const QString& lote) {
        return MensagemConfirmacao(Traduz(QStringLiteral("O lote %p não está cadastrado. Deseja cadastrá-lo agora?")), {lote}) == 6;
    };
    // In silent mode an empty function is passed in place of the question, which tells
    // GaranteLoteNome that there is nobody to ask.
    if (GaranteLoteNome(mrSQLFirebird, q, nome, cdLote, situacao, silencioso ? std::function<bool(const QString&)>() : pergunta)) {
        const bool serve = situacao == QString::number(FaseInicialLote) || situacao == QLatin1String("2") || situacao == QLatin1String("A");
        if (!serve) {
            if (silencioso) return;
            recusa(seLote, msg_eOperacaoLote,
                   {nome, RetornaNomeEvento(QLatin1Char('D')), RetornaNomeFaseCodigo(situacao.isEmpty() ? QChar() : situacao.at(0))});
        }
    }
    seLote->PesquisaCodigo(cdLote);
}

void TfmrCadDesmameIAE::btCriaLoteEspecialClick() {
    CriaLoteSemana(false);
    seLote->setFocus(Qt::OtherFocusReason);
    seLote->selectAll();
}

// Registers a piglet death for the chosen sow in its own window and then reloads the balance. The
// mode, phase, sow and connection are set before PreparaTela because that call prepares the window
// from them.
void TfmrCadDesmameIAE::btLeitaoClick() {
    const QString cdMatriz = CodigoEscolhido(seMatriz, "cdMatriz");
    if (cdMatriz.isEmpty()) recusa(seMatriz, QStringLiteral("O campo \"%p\" deve ser selecionado."), {SemAtalho(stMatriz->text())});
    QWidget* w = TRegistroFormularios::Cria(QStringLiteral("TfmrCadMorteMaternidadeIAE"), this);
    auto* morte = qobject_cast<TfmrCadMorteMaternidadeIAE*>(w);
    // The registry hands back a plain widget, so a form of another type, or none, is deleted and
    // the click does nothing.
    if (!morte) {
        delete w;
        return;
    }
    // The window must outlive its closing, because MorteIncluida is read after exec returns. That
    // is why it is deleted by hand below.
    morte->setAttribute(Qt::WA_DeleteOnClose, false);
    morte->SetOperacao(QLatin1Char('I'));
    morte->cdFase = 2;
    morte->cdMatrizFixa = cdMatriz;
    morte->SetConexao(Ciclo.Conexao());
    morte->PreparaTela();
    morte->exec();
    const bool incluida = morte->MorteIncluida;
    delete morte;
    if (incluida) {
        // True keeps the received and donated numbers the user may have typed before opening the
        // window, while the deaths and the balance are read again.
        CarregaDadosParto(true);
        nuDesmamado->setFocus(Qt::OtherFocusReason);
    }
}

void TfmrCadDesmameIAE::btLoteClick() {
    // farms of system 'D' print the weaning entries of the lot instead of its card
    if (ContextoGranja.flSPS.trimmed() == QLatin1String("D")) return btFichaLoteClick();
    // the lot card filter is not part of this version yet
    if (!TRegistroFormularios::Registrada(QStringLiteral("TfmrFiltroRelFichaLote"))) {
        ::MensagemInformacao(MensagemFuncaoIndisponivel());
        return;
    }
    QString nome = QStringLiteral("fmrFiltroRelFichaLote");
    AbreFormulario(btLote, nome, {});
}

// Opens the same entries twice, once in detail and once as totals, because the report reads them
// as two separate data sets. With no lot chosen the code passed is -1, so both queries still
// receive a value.
void TfmrCadDesmameIAE::AbreDadosFormacaoLote() {
    const QString lote = CodigoEscolhido(seLote, "cdLote");
    for (TvdQuery* q : {&qyFormacaoLote, &qyFormacaoLoteTotais}) q->SetConnection(Ciclo.Conexao());
    mrSQLFirebird.RetornaEntradasMatrizesLote(qyFormacaoLote, lote.isEmpty() ? QStringLiteral("-1") : lote, false);
    mrSQLFirebird.RetornaEntradasMatrizesLote(qyFormacaoLoteTotais, lote.isEmpty() ? QStringLiteral("-1") : lote, true);
}

// The queries must be open before ConjuntoDaConsulta wraps them. They are members of the form, so
// they stay alive while the report is shown. The totals are captured by copy, since the report
// asks for them from inside the function it is given.
void TfmrCadDesmameIAE::btFichaLoteClick() {
    AbreDadosFormacaoLote();
    TfvdRelSimples janela(this, Ciclo.Conexao());
    auto totais = ConjuntoDaConsulta(qyFormacaoLoteTotais);
    janela.Visualiza(ConjuntoDaConsulta(qyFormacaoLote), QStringLiteral("mrFormacaoLote.rtm"),
                     [totais](TRelatorio& r) { r.DefineDados(QStringLiteral("ppTotais"), totais); });
}
