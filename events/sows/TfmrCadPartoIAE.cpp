/*
 * Runs the screen that records, changes and deletes a sow's farrowing. The constructor builds the
 * controls and hooks their exit checks, PreparaTela adapts lookups and fields to the operation,
 * and PreencheCampos loads a stored row and remembers its dates and born alive for later
 * comparison. The exit checks run again inside ValidaCamposObrigatorios, so a confirm does not
 * depend on the focus having passed through the date, duration and weight fields. GravaDados then
 * packs the controls into a TParto with parto() and hands it to mrSQLFirebird. OperacaoAnterior
 * and OperacaoPosterior, the sow's neighbouring events, bound the dates and decide what a change
 * may touch.
 */
#include "events/sows/TfmrCadPartoIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Cores.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/PartoRegras.h"
#include "registrations/TfmrCadSalaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/vdComum.h"
#include "ui/herd/BotaoCalculadora.h"
#include "ui/herd/CampoEscoreCorporal.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/herd/fmrFormMensagemMatriz.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QPalette>

namespace {

// Marks the checked farrowing type in pintaTipos and also the weaning notice; kCorNormal gives the
// other types their colour back.
constexpr quint32 kCorSelecionado = 5531122;
constexpr quint32 kCorNormal = 3618615;
// Also the distance ConfiguraCamposLeitoes lifts the lower rows by when the row of weight classes
// is hidden, so layout and shift must keep using the same value.
constexpr int kLinha = 27;
constexpr int kRotulo = 20, kCampo = 160;
constexpr int kLarguraCampos = 560;

// The label becomes a child of pai, so Qt deletes it with the parent. The name is plain Latin-1,
// while texto may carry an '&' that marks the shortcut letter.
TvdStaticText* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura = 135) {
    auto* s = new TvdStaticText(texto, pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, largura, 21);
    return s;
}

// T must be constructible from its parent alone. The parent owns the result, and x and y count
// from that parent, so a control inside a group box uses the box's own coordinates.
template <typename T>
T* cria(QWidget* pai, const char* nome, int x, int y, int largura) {
    auto* c = new T(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setGeometry(x, y, largura, 21);
    return c;
}

// Blank is allowed on purpose: it lets classe() tell a count that was not given from a typed 0.
TvdMoney* numero(QWidget* pai, const char* nome, int x, int y, int largura, int decimais) {
    auto* m = cria<TvdMoney>(pai, nome, x, y, largura);
    m->SetvdDecimals(decimais);
    m->SetvdPermitionToEmpty(true);
    return m;
}

// Captions carry the shortcut mark, which must not show up inside a message: "&Peso da leitegada"
// becomes "Peso da leitegada".
QString semAtalho(const QString& t) { return QString(t).remove(QLatin1Char('&')); }

int inteiro(const TvdMoney* m) { return static_cast<int>(m->GetValorInteiro()); }

// A hidden or blank class yields nullopt, a typed 0 yields 0. isHidden() reads the control's own
// flag, so the answer is right even while the form itself is not on screen yet, when isVisible()
// would be false.
std::optional<int> classe(const TvdMoney* m) {
    if (m->isHidden() || m->text().trimmed().isEmpty()) return std::nullopt;
    return inteiro(m);
}

// The column's value may arrive as a pure time or as a date with time, and both end as a QTime.
// Null gives an invalid time, which PreencheCampos turns into a cleared field.
QTime horaDoCampo(const TvdField& f) {
    if (f.IsNull()) return {};
    const QVariant v = f.Value();
    if (v.metaType().id() == QMetaType::QTime) return v.toTime();
    return v.toDateTime().time();
}

// An hour that was not given becomes an empty text. Otherwise the 24-hour form with two digits is
// used and seconds are dropped: 7:05 gives "07:05".
QString textoHora(const TvdTime* t) {
    const QTime h = t->GetHora();
    return h.isValid() ? h.toString(QStringLiteral("hh:mm")) : QString();
}

// Particular counts as having no integrator even though a name is filled in. The result picks the
// wording of the warning in moNuLeitoesAbaixoExit.
bool integradoraConfigurada() {
    const QString nome = ContextoGranja.nmIntegradora.trimmed();
    return !nome.isEmpty() && !EhIntegradora(Integradoras::Particular);
}

}  // namespace

// Lays the rows out from top to bottom with a running y, so inserting a row moves what comes after
// it. No lookup is configured here; FormCreate and PreparaTela do that once the form's context is
// known.
TfmrCadPartoIAE::TfmrCadPartoIAE(QWidget* parent) : TfmrBaseMatrizIAE(parent) {
    setObjectName(QStringLiteral("fmrCadPartoIAE"));
    setWindowTitle(QStringLiteral("Parto"));
    QWidget* p = vdPanel1;
    const int topo = AlturaFaixa + 18;
    stMatriz->setGeometry(kRotulo, topo, 135, 21);
    seMatriz->setGeometry(kCampo, topo, 150, 21);
    stPrevisao = rotulo(p, "stPrevisao", QStringLiteral("Previsão"), 340, topo, 70);
    daPrevisao = cria<TvdDate>(p, "daPrevisao", 412, topo, 110);
    // The forecast is derived from the covering in seMatrizvdAfterLookup, so the field takes
    // neither typing nor focus.
    daPrevisao->setReadOnly(true);
    daPrevisao->setFocusPolicy(Qt::NoFocus);
    stPrevisao->SetFocusControl(daPrevisao);

    int y = topo + 34;
    GroupBox1 = new TGroupBox(QStringLiteral(" Data / duração "), p);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(kRotulo, y, kLarguraCampos - kRotulo, 82);
    auto* lbInicio = new QLabel(QStringLiteral("Início:"), GroupBox1);
    lbInicio->setObjectName(QStringLiteral("lbInicio"));
    lbInicio->setGeometry(12, 22, 50, 21);
    auto* lbFim = new QLabel(QStringLiteral("Fim:"), GroupBox1);
    lbFim->setObjectName(QStringLiteral("lbFim"));
    lbFim->setGeometry(12, 50, 50, 21);
    stDataInicioParto = rotulo(GroupBox1, "stDataInicioParto", QStringLiteral("&Data"), 70, 22, 60);
    // The end date gets no required mark because GroupBox1Exit fills a blank end with the start.
    stDataInicioParto->SetvdRequiredField(true);
    stDataInicioParto->vdGenero = geFeminino;
    daInicioParto = cria<TvdDate>(GroupBox1, "daInicioParto", 140, 22, 120);
    daInicioParto->setToolTip(QStringLiteral("Informe a data de início do parto"));
    stDataInicioParto->SetFocusControl(daInicioParto);
    stHoraInicioParto = rotulo(GroupBox1, "stHoraInicioParto", QStringLiteral("&Hora"), 290, 22, 50);
    hiInicioParto = cria<TvdTime>(GroupBox1, "hiInicioParto", 345, 22, 70);
    stHoraInicioParto->SetFocusControl(hiInicioParto);
    stDataFimParto = rotulo(GroupBox1, "stDataFimParto", QStringLiteral("Data"), 70, 50, 60);
    daFimParto = cria<TvdDate>(GroupBox1, "daFimParto", 140, 50, 120);
    stDataFimParto->SetFocusControl(daFimParto);
    stHoraFimParto = rotulo(GroupBox1, "stHoraFimParto", QStringLiteral("Hora"), 290, 50, 50);
    hiFimParto = cria<TvdTime>(GroupBox1, "hiFimParto", 345, 50, 70);
    stHoraFimParto->SetFocusControl(hiFimParto);

    y += 82 + 8;
    GroupBox2 = new TGroupBox(QStringLiteral(" Leitões "), p);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(kRotulo, y, kLarguraCampos - kRotulo, 82);
    stVivo = rotulo(GroupBox2, "stVivo", QStringLiteral("Nascidos &vivos"), 12, 22, 125);
    nuVivo = numero(GroupBox2, "nuVivo", 140, 22, 60, 0);
    stVivo->SetFocusControl(nuVivo);
    stNatimorto = rotulo(GroupBox2, "stNatimorto", QStringLiteral("&Natimortos"), 290, 22, 125);
    nuNatimorto = numero(GroupBox2, "nuNatimorto", 420, 22, 60, 0);
    stNatimorto->SetFocusControl(nuNatimorto);
    stMumificado = rotulo(GroupBox2, "stMumificado", QStringLiteral("M&umificados"), 12, 50, 125);
    nuMumificado = numero(GroupBox2, "nuMumificado", 140, 50, 60, 0);
    stMumificado->SetFocusControl(nuMumificado);
    stMortoAoNascer = rotulo(GroupBox2, "stMortoAoNascer", QStringLiteral("Mor&tos ao nascer"), 290, 50, 125);
    nuMortoAoNascer = numero(GroupBox2, "nuMortoAoNascer", 420, 50, 60, 0);
    stMortoAoNascer->SetFocusControl(nuMortoAoNascer);
    // The four counts start at 0, while weights and classes start blank. Four zeros are not a
    // valid farrowing: ValidaCamposObrigatorios refuses a total of 0.
    for (TvdMoney* m : {nuVivo, nuNatimorto, nuMumificado, nuMortoAoNascer}) m->SetValor(0);

    y += 82 + 10;
    stPeso = rotulo(p, "stPeso", QStringLiteral("&Peso da leitegada"), kRotulo, y);
    PesoLeitegada = numero(p, "PesoLeitegada", kCampo, y, 90, 2);
    PesoLeitegada->SetvdSufix(QStringLiteral("kg"));
    stPeso->SetFocusControl(PesoLeitegada);
    stPesoLeitao = rotulo(p, "stPesoLeitao", QStringLiteral("Peso do leitão"), 310, y, 100);
    PesoLeitao = numero(p, "PesoLeitao", 412, y, 90, 3);
    PesoLeitao->SetvdSufix(QStringLiteral("kg"));
    stPesoLeitao->SetFocusControl(PesoLeitao);

    y += kLinha;
    stLeitoesAbaixo = rotulo(p, "stLeitoesAbaixo", QStringLiteral("Leitões < 1 kg"), kRotulo, y);
    moNuLeitoesAbaixo = numero(p, "moNuLeitoesAbaixo", kCampo, y, 60, 0);
    stLeitoesAbaixo->SetFocusControl(moNuLeitoesAbaixo);
    stLeitoesEntre = rotulo(p, "stLeitoesEntre", QStringLiteral("De 1 a 1,2 kg"), 230, y, 90);
    moNuLeitoesEntre = numero(p, "moNuLeitoesEntre", 322, y, 50, 0);
    stLeitoesEntre->SetFocusControl(moNuLeitoesEntre);
    stLeitoesAcima = rotulo(p, "stLeitoesAcima", QStringLiteral("Leitões > 1,2 kg"), 385, y, 110);
    moNuLeitoesAcima = numero(p, "moNuLeitoesAcima", 497, y, 50, 0);
    stLeitoesAcima->SetFocusControl(moNuLeitoesAcima);

    y += kLinha + 4;
    rgTipoParto = new TGroupBox(QStringLiteral(" Tipo de parto "), p);
    rgTipoParto->setObjectName(QStringLiteral("rgTipoParto"));
    rgTipoParto->setGeometry(kRotulo, y, kLarguraCampos - kRotulo, 82);
    auto* grupo = new QButtonGroup(rgTipoParto);
    // The order here is the stored code: position plus one is the farrowing type. TipoParto(),
    // SetTipoParto() and validaGestacao() list the buttons in the same order, so a new type must
    // be added to all of them at the same position.
    const struct {
        TvdRadioButton** botao;
        const char* nome;
        const char* texto;
    } tipos[] = {{&rbNormal, "rbNormal", "&1 - Normal"},
                 {&rbInduzido, "rbInduzido", "&2 - Induzido"},
                 {&rbDistocico, "rbDistocico", "&3 - Distócico"},
                 {&rbPrematuro, "rbPrematuro", "&4 - Prematuro"},
                 {&rbPrematuroDistocico, "rbPrematuroDistocico", "&5 - Prematuro e Distócico"},
                 {&rbInduzidoDistocico, "rbInduzidoDistocico", "&6 - Induzido e Distócico"}};
    int i = 0;
    for (const auto& t : tipos) {
        auto* b = new TvdRadioButton(QString::fromUtf8(t.texto), rgTipoParto);
        b->setObjectName(QString::fromLatin1(t.nome));
        // Three buttons to a column. The fifth type has i = 4, so it lands in column 1, row 1, at
        // x = 14 + 260 = 274 and y = 20 + 20 = 40.
        b->setGeometry(14 + (i / 3) * 260, 20 + (i % 3) * 20, 240, 20);
        grupo->addButton(b, i + 1);
        // clicked comes from the user and not from setChecked(), which is why SetTipoParto()
        // repaints the captions itself.
        connect(b, &QAbstractButton::clicked, this, [this] { rbNormalClick(); });
        // Focus events reach the button and not the group box around it, so the filter has to sit
        // on the buttons for eventFilter to notice entering and leaving the group.
        b->installEventFilter(this);
        *t.botao = b;
        ++i;
    }
    rbNormal->setChecked(true);

    y += 82 + 10;
    stPesoMatriz = rotulo(p, "stPesoMatriz", QStringLiteral("Peso da &matriz"), kRotulo, y);
    stPesoMatriz->vdGenero = geMasculino;
    PesoMatriz = numero(p, "PesoMatriz", kCampo, y, 90, 2);
    PesoMatriz->SetvdSufix(QStringLiteral("kg"));
    stPesoMatriz->SetFocusControl(PesoMatriz);
    stEspessura = rotulo(p, "stEspessura", QStringLiteral("&Esp. toucinho"), 310, y, 100);
    EspessuraToucinhoMatriz = numero(p, "EspessuraToucinhoMatriz", 412, y, 70, 0);
    EspessuraToucinhoMatriz->SetvdSufix(QStringLiteral("mm"));
    stEspessura->SetFocusControl(EspessuraToucinhoMatriz);
    // Occupies the same spot as EspessuraToucinhoMatriz, so the two must not be shown together;
    // PreparaTela hands both to ConfiguraCampoEscoreCorporal.
    cbScoreCorporal = cria<TvdComboBox>(p, "cbScoreCorporal", 412, y, 60);
    // The items run from 0 to 5 without gaps, so index and score are the same number.
    // PreencheCampos relies on that when it selects the stored score by index.
    cbScoreCorporal->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5")});
    // No selection stands for a score that was not given, which differs from score 0.
    cbScoreCorporal->setCurrentIndex(-1);

    y += kLinha;
    stFuncionario = rotulo(p, "stFuncionario", QStringLiteral("&Funcionário"), kRotulo, y);
    seFuncionario = cria<TvdSearch>(p, "seFuncionario", kCampo, y, 250);
    stFuncionario->SetFocusControl(seFuncionario);
    y += kLinha;
    stSala = rotulo(p, "stSala", QStringLiteral("Localização"), kRotulo, y);
    stSala->vdGenero = geFeminino;
    seSala = cria<TvdSearch>(p, "seSala", kCampo, y, 200);
    stSala->SetFocusControl(seSala);
    stBaia = rotulo(p, "stBaia", QStringLiteral("Baia"), 400, y, 40);
    stBaia->vdGenero = geFeminino;
    edBaia = cria<TvdEdit>(p, "edBaia", 442, y, 80);
    LimitaPelaColuna(edBaia, QStringLiteral("emrParto"), QStringLiteral("nuBaia"));
    stBaia->SetFocusControl(edBaia);
    y += kLinha;
    stObs = rotulo(p, "stObs", QStringLiteral("O&bservações"), kRotulo, y);
    edObs = cria<TvdEdit>(p, "edObs", kCampo, y, 362);
    edObs->setMaxLength(60);
    stObs->SetFocusControl(edObs);
    y += kLinha + 4;
    lbAvisoDesmame = new QLabel(p);
    lbAvisoDesmame->setObjectName(QStringLiteral("lbAvisoDesmame"));
    lbAvisoDesmame->setWordWrap(true);
    lbAvisoDesmame->setGeometry(kRotulo, y, kLarguraCampos - kRotulo, 32);
    QPalette aviso = lbAvisoDesmame->palette();
    aviso.setColor(QPalette::WindowText, CorTColor(kCorSelecionado));
    lbAvisoDesmame->setPalette(aviso);
    // Stays hidden until PreparaTela finds that the piglets of this farrowing were weaned.
    lbAvisoDesmame->hide();

    // Gets a size but no position here, since posicionaCalc() ties it to the confirm button.
    btCalc = new TvdBitBtn(p);
    btCalc->setObjectName(QStringLiteral("btCalc"));
    btCalc->setFixedSize(32, 26);
    btCalc->setToolTip(QStringLiteral("Pressione este botao para abrir a calculadora"));
    // Without focus of its own, a click on the button leaves the focus in the current field and so
    // does not set off that field's exit check.
    btCalc->setFocusPolicy(Qt::NoFocus);

    resize(kLarguraCampos + 250, y + 32 + 60);

    // the exits that check what was typed
    const auto sai = [this](TvdEdit* e, std::function<void()> passo) {
        // The exits may throw to refuse a value, and they run from Qt event handling. Wrapping
        // them in protegido() keeps the exception from leaving the handler.
        e->OnExit = [this, passo = std::move(passo)](QObject*) { protegido(passo); };
    };
    // The true asks for the end date to follow a changed start, which the confirm does not want.
    sai(daInicioParto, [this] { daInicioPartoExit(true); });
    sai(daFimParto, [this] { daFimPartoExit(); });
    // The born alive go through the weight routine because the calculated weight depends on them.
    // Passing nuVivo as origin skips the check of the piglet weight limits.
    sai(nuVivo, [this] { PesoLeitegadaExit(nuVivo); });
    sai(PesoLeitegada, [this] { PesoLeitegadaExit(PesoLeitegada); });
    sai(PesoLeitao, [this] { PesoLeitegadaExit(PesoLeitao); });
    sai(nuNatimorto, [this] { nuNatimortoExit(); });
    sai(nuMumificado, [this] { nuMumificadoExit(); });
    sai(nuMortoAoNascer, [this] { nuMortoAoNascerExit(); });
    // Of the three classes this is the one with an exit check; their sum is verified again on
    // confirm.
    sai(moNuLeitoesAbaixo, [this] { moNuLeitoesAbaixoExit(); });
    sai(PesoMatriz, [this] { PesoMatrizExit(); });
    sai(EspessuraToucinhoMatriz, [this] { EspessuraToucinhoMatrizExit(); });
    for (QWidget* w : {static_cast<QWidget*>(daInicioParto), static_cast<QWidget*>(hiInicioParto), static_cast<QWidget*>(daFimParto),
                       static_cast<QWidget*>(hiFimParto)})
        w->installEventFilter(this);
    for (TvdSearch* s : {seFuncionario, seSala}) s->OnExit = [this](QObject* o) { eventoSaidaPeloBotaoCancelar(o); };
}

// Stops a std::exception at the edge of a Qt event or queued call and passes it to
// TrataExcecaoControle. Code that Qt calls directly and that may refuse a value should go through
// here, because Qt does not support exceptions crossing its event loop.
void TfmrCadPartoIAE::protegido(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        TrataExcecaoControle(e);
    }
}

// Gives the two group boxes an enter and exit of their own, which Qt lacks. A focus event on a
// child queues a look at where the focus ended up, and moving between children of the same box
// counts as staying inside. The event itself still goes on to the base.
bool TfmrCadPartoIAE::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut || e->type() == QEvent::FocusIn) {
        auto* w = qobject_cast<QWidget*>(o);
        const bool tipo = w && rgTipoParto->isAncestorOf(w);
        const bool datas = w && GroupBox1->isAncestorOf(w);
        if (tipo || datas) {
            // the focus change is over when this runs: where did the focus go?
            QMetaObject::invokeMethod(
                this,
                [this, tipo, datas] {
                    // Null when no widget of the application has the focus, for example after
                    // switching to another program, so the tests below check it before use.
                    QWidget* foco = QApplication::focusWidget();
                    const bool noTipo = foco && rgTipoParto->isAncestorOf(foco);
                    const bool nasDatas = foco && GroupBox1->isAncestorOf(foco);
                    // One focus move raises an out and an in event, hence up to two queued calls.
                    // m_dentroTipo makes the enter and the exit run once for one visit to the
                    // group.
                    if (tipo && noTipo && !m_dentroTipo) rgTipoPartoEnter();
                    if (tipo && !noTipo && m_dentroTipo) protegido([this] { rgTipoPartoExit(); });
                    // The new focus must be inside this form. A message box or another window
                    // taking the focus does not count as leaving the dates; otherwise the message
                    // shown by the check could start the same check again.
                    if (datas && !nasDatas && foco && isAncestorOf(foco)) protegido([this] { GroupBox1Exit(); });
                },
                Qt::QueuedConnection);
        }
    }
    return TfmrBaseMatrizIAE::eventFilter(o, e);
}

void TfmrCadPartoIAE::FormCreate() {
    TfmrBaseMatrizIAE::FormCreate();
    CarregaBitmapsBotao(btCalc, QStringLiteral("CALC_UP"), QStringLiteral("CALC_OVER"), QStringLiteral("CALC_DOWN"));
    ConfiguraBotaoCalculadora(btCalc);
    // At 250 wide the room field ends at 160 + 250 = 410, over the pen label that starts at 400.
    // With "N" the pen is hidden by PreparaTela, so the space is free.
    if (ContextoGranja.flLocalizacao == QLatin1String("N")) seSala->resize(seFuncionario->width(), seSala->height());
    // Both flags start off: PreparaTela turns m_autoData on for a new record, and m_dentroTipo
    // follows the focus.
    m_autoData = false;
    m_dentroTipo = false;
    TPresetPesquisa p;
    p.vdTableName = QStringLiteral("emrMatriz");
    p.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    // The extra columns are written as field, caption and width, parted by semicolons. The
    // shortcut mark is removed from the captions because they become column titles here.
    ConfiguraPesquisaMatriz(p, Traduz(QStringLiteral("Matrizes Gestantes")), {}, true,
                            {QStringLiteral("nuCiclos;") + TraduzSemAtalho(QStringLiteral("Ciclo")) + QStringLiteral(";35"),
                             QStringLiteral("Dias;") + TraduzSemAtalho(QStringLiteral("Dias de gestação")) + QStringLiteral(";110")});
    AplicaPresetPesquisa(seMatriz, p);
    m_alturaProjeto = height();
    posicionaCalc();
}

// The base goes first, so the calculator button is placed from the confirm button's position after
// the base has handled the resize.
void TfmrCadPartoIAE::resizeEvent(QResizeEvent* e) {
    TfmrBaseMatrizIAE::resizeEvent(e);
    if (btCalc) posicionaCalc();
}

// Keeps the calculator 12 pixels to the left of the confirm button: with that button at x = 600
// and a calculator 32 wide, it goes to 600 - 32 - 12 = 556.
void TfmrCadPartoIAE::posicionaCalc() {
    btCalc->move(btConfirmar->x() - btCalc->width() - 12, btConfirmar->y() + 2);
}

void TfmrCadPartoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrParto"));
    SetCampoChave(QStringLiteral("cdParto"));
    SetOperacaoMatriz(QLatin1Char('P'));
    // No control on the screen shows the key; parto() takes it from Codigo() for a new record and
    // from PegaValorChave() otherwise.
    ControleChave = nullptr;
}

// Returns the type as 1 to 6, the button's position plus one, so callers may use the result minus
// one as an index.
int TfmrCadPartoIAE::TipoParto() const {
    const TvdRadioButton* botoes[] = {rbNormal, rbInduzido, rbDistocico, rbPrematuro, rbPrematuroDistocico, rbInduzidoDistocico};
    for (int i = 0; i < 6; ++i)
        if (botoes[i]->isChecked()) return i + 1;
    // Reached when no button is checked. The name before :: is looked up among scopes and types,
    // so this is the constant and not a call of this method.
    return TipoParto::Normal;
}

// A number outside the range is pulled to the nearest type, 0 to 1 and 9 to 6, so an odd stored
// value cannot index past the array. The button group is exclusive, so checking one button
// releases the previous one.
void TfmrCadPartoIAE::SetTipoParto(int tipo) {
    TvdRadioButton* botoes[] = {rbNormal, rbInduzido, rbDistocico, rbPrematuro, rbPrematuroDistocico, rbInduzidoDistocico};
    botoes[qBound(1, tipo, 6) - 1]->setChecked(true);
    pintaTipos();
}

// Must run after a change of the checked button, whoever made it. Both text roles are set because
// the style decides which one a radio button's caption is drawn with.
void TfmrCadPartoIAE::pintaTipos() {
    for (TvdRadioButton* b : {rbNormal, rbInduzido, rbDistocico, rbPrematuro, rbPrematuroDistocico, rbInduzidoDistocico}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::WindowText, CorTColor(b->isChecked() ? kCorSelecionado : kCorNormal));
        pal.setColor(QPalette::ButtonText, CorTColor(b->isChecked() ? kCorSelecionado : kCorNormal));
        b->setPalette(pal);
    }
}

// Connected to the six buttons, not just to the normal type.
void TfmrCadPartoIAE::rbNormalClick() { pintaTipos(); }

// While this flag is up, daInicioPartoExit and validaGestacao do not judge the dates, since the
// type the gestation is compared with is still being chosen.
void TfmrCadPartoIAE::rgTipoPartoEnter() { m_dentroTipo = true; }

// The flag drops first, so it is already clear if the check below refuses. When the focus went to
// the dates the duration check is left out, because leaving that box will run it.
void TfmrCadPartoIAE::rgTipoPartoExit() {
    m_dentroTipo = false;
    QWidget* foco = QApplication::focusWidget();
    if (!(foco && GroupBox1->isAncestorOf(foco))) GroupBox1Exit();
}

// The first class stands for the whole row: ConfiguraCamposLeitoes shows the other two just in
// cases where this one is shown as well.
bool TfmrCadPartoIAE::classesVisiveis() const { return !moNuLeitoesAbaixo->isHidden(); }

// Hidden classes are left out. With the three shown, 2, 5 and 6 give 13; with the low-viability
// field alone, the sum is its own 2.
int TfmrCadPartoIAE::somaClasses() const {
    int soma = inteiro(moNuLeitoesAbaixo);
    if (!moNuLeitoesEntre->isHidden()) soma += inteiro(moNuLeitoesEntre);
    if (!moNuLeitoesAcima->isHidden()) soma += inteiro(moNuLeitoesAcima);
    return soma;
}

// Chooses between three layouts: three weight classes for one integrator, a single low-viability
// count for farms with that flag, or no row at all. The integrator wins when both apply. A call
// without the row moves the controls below up again, so it must run once for a form.
void TfmrCadPartoIAE::ConfiguraCamposLeitoes() {
    const bool baixaViabilidade = ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S");
    const bool pollenta = EhIntegradora(Integradoras::Pollenta);
    stLeitoesAbaixo->setVisible(baixaViabilidade || pollenta);
    moNuLeitoesAbaixo->setVisible(baixaViabilidade || pollenta);
    for (QWidget* w : {static_cast<QWidget*>(stLeitoesEntre), static_cast<QWidget*>(moNuLeitoesEntre),
                       static_cast<QWidget*>(stLeitoesAcima), static_cast<QWidget*>(moNuLeitoesAcima)})
        w->setVisible(pollenta);
    // The first class is reused for the low-viability count, with its own caption and a required
    // mark that ValidaCamposObrigatorios treats specially.
    if (baixaViabilidade && !pollenta) {
        stLeitoesAbaixo->setText(Traduz(QStringLiteral("Leitões &baixa viabilidade")));
        // wide enough for the whole caption in the form's font
        stLeitoesAbaixo->resize(qMax(149, stLeitoesAbaixo->sizeHint().width() + 12), stLeitoesAbaixo->height());
        stLeitoesAbaixo->SetvdRequiredField(true);
        // Follows the widened caption: at the minimum width of 149 the field starts at 20 + 149 +
        // 1 = 170 instead of 160.
        moNuLeitoesAbaixo->move(stLeitoesAbaixo->x() + stLeitoesAbaixo->width() + 1, moNuLeitoesAbaixo->y());
    }
    // Below here the row is hidden and its space is closed. Direct children of the panel are
    // enough, because controls inside a group box move along with it, and the buttons and the
    // information panel keep their places.
    if (!moNuLeitoesAbaixo->isHidden()) return;
    // the row of the classes is taken by what follows
    for (QWidget* w : vdPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() > moNuLeitoesAbaixo->y() && w != btCalc && w != pnInfoMatriz && w != btInfo && w != btConfirmar &&
            w != btCancelar && w->y() < btConfirmar->y())
            w->move(w->x(), w->y() - kLinha);
    resize(width(), height() - kLinha);
}

// The lookups get their statements before the base prepares the screen, and the rules that depend
// on the operation follow. Insert, change and delete share this path and part on Operacao().
void TfmrCadPartoIAE::PreparaTela() {
    GaranteCriacao();  // the creation sets the lookups up before this adjusts them
    ConfiguraCamposLeitoes();
    for (TvdSearch* s : {seFuncionario, seSala}) s->SetvdConnection(Ciclo.Conexao());
    const QChar modo = Operacao();
    if (modo == QLatin1Char('I')) {
        // Insertion lists sows through a statement about their last covering, so the key is
        // qualified with M. The other operations read emrMatriz directly and use the plain name.
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        mrSQLFirebird.RetornaMatrizesUltimaCobertura(seMatriz->Config.vdSQL, {}, {}, {}, QLatin1Char('P'));
    } else {
        seMatriz->Config.vdPrimaryKeyName = QStringLiteral("cdMatriz");
        seMatriz->Config.vdSQL = {QStringLiteral("SELECT * FROM emrMatriz"),
                                  QStringLiteral("WHERE ") + FiltroEmpresa() +
                                      QStringLiteral(" AND flSituacao = 'A' AND flEstadoReprodutivo IN ('G','L','V')"),
                                  QStringLiteral("ORDER BY Id1")};
    }
    TPresetPesquisa funcionario;
    funcionario.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Funcionários"));
    funcionario.vdTableName = QStringLiteral("emrFuncionario");
    funcionario.vdPrimaryKeyName = QStringLiteral("cdFuncionario");
    funcionario.colunas = {{QStringLiteral("nmFuncionario"), Traduz(QStringLiteral("Nome")), 200}};
    funcionario.vdSearchFields = funcionario.vdTextFields = {QStringLiteral("nmFuncionario")};
    funcionario.vdOrderFields = {QStringLiteral("nmFuncionario")};
    AplicaPresetPesquisa(seFuncionario, funcionario);
    // A new record may choose among active employees. PreencheCampos rebuilds this statement so
    // that the employee of an old record is still found.
    seFuncionario->Config.vdSQL = {QStringLiteral("SELECT cdFuncionario, nmFuncionario FROM emrFuncionario"),
                                   QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND flAtivo = 'S'"),
                                   QStringLiteral("ORDER BY nmFuncionario")};
    TPresetPesquisa sala;
    ConfiguraPesquisaSala(sala, Traduz(QStringLiteral("Maternidade")));
    sala.vdFormName = QStringLiteral("fmrCadSalaIAE");
    sala.vdPrimaryKeyName = QStringLiteral("cdSala");
    AplicaPresetPesquisa(seSala, sala);
    seSala->Config.vdSQL = {QStringLiteral("SELECT cdSala, nuSala, nmSala, nuBaias FROM emrSala"),
                            QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND cdFase = 2 AND cdSala > 0"),
                            QStringLiteral("ORDER BY cdSala")};
    seSala->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        ConfiguraCadastroSala(qobject_cast<TfmrCadSalaIAE*>(f), {QStringLiteral("P")});
    };

    TfmrBaseMatrizIAE::PreparaTela();

    if (modo == QLatin1Char('I')) {
        // Turned on after the base has prepared the screen, so it is from here on that choosing a
        // sow fills in the dates.
        m_autoData = true;
        SetTipoParto(TipoParto::Normal);
    } else {
        // A recorded farrowing keeps its sow; cycle and covering are taken from the stored row and
        // would not match another one.
        seMatriz->setEnabled(false);
        // With a later event in place the born alive are locked. GravaDados reads this same
        // enabled state to tell AlteraParto whether the litter has to be recalculated.
        if (OperacaoPosterior.data.isValid()) {
            nuVivo->setEnabled(false);
            if (mrSQLFirebird.VerificaDesmameParto(qyGeral(), PegaValorChave())) lbAvisoDesmame->show();
            // qyGeral() is shared by the methods of the form, so its result is released before the
            // next user.
            qyGeral().Close();
        }
    }
    lbAvisoDesmame->setText(Traduz(QStringLiteral("Algumas informações não poderão ser alteradas porque os leitões já desmamaram"),
                                   QStringLiteral("FMRCADPARTOIAE_LBAVISODESMAME")));
    ConfiguraCampoEscoreCorporal(stPesoMatriz, PesoMatriz, stEspessura, cbScoreCorporal, EspessuraToucinhoMatriz);
    if (stPesoMatriz->isHidden() && stEspessura->isHidden()) resize(width(), height() - stPesoMatriz->height() - 5);
    if (modo == QLatin1Char('E')) {
        // ExcluiDados surrounds the base's delete with its own preparation and conclusion, and the
        // query's integrity list is emptied for that operation.
        qyGeral().vdReferentialIntegrity.clear();
    } else {
        daPrevisao->setEnabled(true);
        daPrevisao->setReadOnly(true);
        // "T" means the weight of the whole litter is typed and the piglet's is calculated; with
        // other values it is the reverse. The required mark goes with the typed weight.
        // PesoLeitegadaExit and ValidaCamposObrigatorios test the same flag and must agree with
        // this choice.
        const bool total = ContextoGranja.Flag(QStringLiteral("flPesoLeitoesParto")) == QLatin1String("T");
        TvdMoney* digitado = total ? PesoLeitegada : PesoLeitao;
        TvdMoney* calculado = total ? PesoLeitao : PesoLeitegada;
        digitado->setReadOnly(false);
        digitado->setFocusPolicy(Qt::StrongFocus);
        calculado->setReadOnly(true);
        calculado->setFocusPolicy(Qt::NoFocus);
        (total ? stPeso : stPesoLeitao)->SetvdRequiredField(true);
        (total ? stPesoLeitao : stPeso)->SetvdRequiredField(false);
    }
    // Where the room is required the pen is shown too. parto() sends an empty pen when the field
    // is hidden.
    const bool salaObrigatoria = ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M");
    stSala->SetvdRequiredField(salaObrigatoria);
    stBaia->setVisible(salaObrigatoria);
    edBaia->setVisible(salaObrigatoria);
    pintaTipos();
}

// The expected date is the covering plus the farm's gestation days. With 114 days set, a covering
// on 1 March gives 23 June. A delete takes the covering from the stored record instead of
// OperacaoAnterior, and leaves the recorded farrowing dates alone.
void TfmrCadPartoIAE::seMatrizvdAfterLookup(QObject* sender) {
    TfmrBaseMatrizIAE::seMatrizvdAfterLookup(sender);
    const QDate cobertura = OperacaoAnterior.data;
    const int gestacao = static_cast<int>(ContextoGranja.DiasGestacao_R);
    const QChar modo = Operacao();
    if (modo == QLatin1Char('E')) {
        if (!m_cobertura.isEmpty()) {
            qyGeral().Close();
            qyGeral().SQL() = QStringList{QStringLiteral("SELECT dtCobertura, cdSala, nuBaia FROM emrCobertura WHERE cdCobertura = ") +
                                          TmrCustomSQL::CodigoSQL(m_cobertura)};
            qyGeral().Open();
            if (!qyGeral().IsEmpty()) {
                daPrevisao->SetData(qyGeral().FieldByName(QStringLiteral("dtCobertura")).AsDate().addDays(gestacao));
                m_salaCobertura = qyGeral().FieldByName(QStringLiteral("cdSala")).AsString().trimmed();
                m_baiaCobertura = qyGeral().FieldByName(QStringLiteral("nuBaia")).AsString().trimmed();
            }
            qyGeral().Close();
        }
        return;
    }
    // Without a sow or a known covering there is nothing to count from, so a forecast left by the
    // previous choice is removed.
    if (seMatriz->text().trimmed().isEmpty() || !cobertura.isValid()) {
        daPrevisao->SetData({});
        return;
    }
    // A new record starts with both dates on the forecast, and choosing another sow replaces them
    // again while m_autoData is on.
    if (modo == QLatin1Char('I') && m_autoData) {
        daInicioParto->SetData(cobertura.addDays(gestacao));
        daFimParto->SetData(daInicioParto->GetData());
    }
    daPrevisao->SetData(cobertura.addDays(gestacao));
}

// Clicking cancel first takes the focus out of the current field. The exit checks ask this and
// give way, so that the user can leave with a wrong value still typed.
bool TfmrCadPartoIAE::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

// Does not return: it shows the message, puts the focus on the field to correct and throws.
// Callers can treat the code after it as reached by accepted values alone.
void TfmrCadPartoIAE::recusa(QWidget* foco, const QString& mensagem, const QStringList& valores) {
    ::MensagemErro(mensagem, valores);
    FocaControle(foco);
    throw EAbortSilencioso();
}

namespace {
// The limits the farrowing reads, besides the gestation rows of PartoRegras.
const QStringList kTelaParto{QStringLiteral("fmrCadPartoIAE")};
const TLimiteLido kDuracaoPartoMin{kTelaParto, {2}, QStringLiteral("DuracaoPartoMin")};
const TLimiteLido kNuVivo{kTelaParto, {2}, QStringLiteral("nuVivo")};
const TLimiteLido kNuSomaNascidos{kTelaParto, {2}, QStringLiteral("nuSomaNascidos")};
const TLimiteLido kNuNatimorto{kTelaParto, {2}, QStringLiteral("nuNatimorto")};
const TLimiteLido kNuMumificado{kTelaParto, {2}, QStringLiteral("nuMumificado")};
const TLimiteLido kNuMortoAoNascer{kTelaParto, {2}, QStringLiteral("nuMortoAoNascer")};
const TLimiteLido kPesoLeitao{kTelaParto, {2}, QStringLiteral("PesoLeitao")};
const TLimiteLido kPesoMatriz{kTelaParto, {2}, QStringLiteral("PesoMatriz")};
const TLimiteLido kEspessuraToucinho{kTelaParto, {2}, QStringLiteral("EspessuraToucinhoMatriz")};
}  // namespace

// Read l after a true result only. The connection is tested first because it is dereferenced in
// the call; on false the callers skip the check and accept the value.
bool TfmrCadPartoIAE::leLimites(const TLimiteLido& campo, TLimitesValidacao& l) {
    // A farm without the row has no limit for that value.
    return Ciclo.Conexao() && LeLimitesValidacao(*Ciclo.Conexao(), PegaNomeTela(), cdFase, campo, l);
}

// Runs when the start field is left, with doInicio true, and on confirm, with false. It puts the
// start between the sow's neighbouring events, checks the gestation and lets the end follow. A
// refusal throws, so the steps after it do not run.
void TfmrCadPartoIAE::daInicioPartoExit(bool doInicio) {
    // Applies to a change when the stored litter and the typed one have no born alive and a later
    // event exists. m_vivosGravados and the stored dates come from PreencheCampos.
    if (Operacao() == QLatin1Char('A') && OperacaoPosterior.data.isValid() && m_vivosGravados <= 0 && inteiro(nuVivo) <= 0 &&
        (daInicioParto->GetData() != m_inicioGravado || daFimParto->GetData() != m_fimGravado)) {
        // a litter without piglets already used as a nurse sow's: its dates hold the later events
        ::MensagemErro(QStringLiteral("Essa alteração não é permitida pois a matriz já foi usada como mãe de leite."));
        daInicioParto->SetData(m_inicioGravado);
        daFimParto->SetData(m_fimGravado);
        FocaControle(daInicioParto);
        throw EAbortSilencioso();
    }
    if (saindoParaCancelar()) return;
    const QDate inicio = daInicioParto->GetData();
    // An end without a start has no meaning, so clearing the start clears the end.
    if (!inicio.isValid()) {
        daFimParto->SetData({});
        return;
    }
    if (seMatriz->text().trimmed().isEmpty() || m_dentroTipo) return;
    ValidaDataEvento(daInicioParto, inicio, OperacaoAnterior, OperacaoPosterior, Traduz(QStringLiteral("Parto")));
    validaGestacao();
    // An end already filled is moved to the new start: with 10 to 11 June recorded, changing the
    // start to 12 June makes both 12 June. A blank end is left for GroupBox1Exit.
    if (doInicio && daFimParto->GetData().isValid()) daFimParto->SetData(inicio);
}

// Measures the days from the covering to the start and lets AvaliaGestacaoParto say which type and
// which limit row fit them. The type on screen may change as a result, so it is read again for the
// message.
void TfmrCadPartoIAE::validaGestacao() {
    const QDate cobertura = OperacaoAnterior.data;
    if (!cobertura.isValid() || m_dentroTipo) return;
    // A covering on 1 March and a start on 21 June give 112 days.
    const int dias = static_cast<int>(cobertura.daysTo(daInicioParto->GetData()));
    TLimitesValidacao prematura;
    const std::optional<TLimitesValidacao> faixa =
        leLimites(LimiteGestacaoParto(true), prematura) ? std::optional<TLimitesValidacao>(prematura) : std::nullopt;
    // The premature range is read beforehand because this rule needs it to judge the type. A farm
    // without that row passes nullopt.
    const TGestacaoParto g = AvaliaGestacaoParto(dias, TipoParto(), faixa);
    if (g.tipo != TipoParto()) SetTipoParto(g.tipo);
    // An empty row name means that these days and this type have no limit to be compared with.
    if (g.linha.isEmpty()) return;
    TLimitesValidacao l;
    // The premature range was already fetched above and is reused; another row name leads to a
    // second read.
    if (g.linha == QLatin1String("GestacaoPrematura")) {
        if (!faixa) return;
        l = *faixa;
    } else if (!leLimites(LimiteGestacaoParto(false), l)) {
        return;
    }
    const TvdRadioButton* botoes[] = {rbNormal, rbInduzido, rbDistocico, rbPrematuro, rbPrematuroDistocico, rbInduzidoDistocico};
    const QString nome = Traduz(QStringLiteral("Parto")) + QLatin1Char(' ') + botoes[TipoParto() - 1]->text().mid(4);
    ValidaLimitesCampo(l, daInicioParto, stDataInicioParto, dias, QStringLiteral("matriz"), OperacaoAnterior.nome, nome, cobertura);
}

// Same restriction as on the start date, but without a throw: the stored dates are back in both
// fields, so the focus can move on.
void TfmrCadPartoIAE::daFimPartoExit() {
    if (Operacao() == QLatin1Char('A') && OperacaoPosterior.data.isValid() && m_vivosGravados <= 0 && inteiro(nuVivo) <= 0 &&
        (daInicioParto->GetData() != m_inicioGravado || daFimParto->GetData() != m_fimGravado)) {
        ::MensagemErro(QStringLiteral("Essa alteração não é permitida pois a matriz já foi usada como mãe de leite."));
        daInicioParto->SetData(m_inicioGravado);
        daFimParto->SetData(m_fimGravado);
    }
}

// Checks the two dates and hours together, once the focus has left the whole box; while the user
// is still inside, a half-typed pair would be refused. It also runs after the type group is left
// and on confirm.
void TfmrCadPartoIAE::GroupBox1Exit() {
    if (saindoParaCancelar()) return;
    const QDate inicio = daInicioParto->GetData();
    if (inicio.isValid() && !daFimParto->GetData().isValid()) daFimParto->SetData(inicio);
    const QDate fim = daFimParto->GetData();
    const TDuracaoParto d = AvaliaDuracaoParto(inicio, fim, hiInicioParto->GetHora(), hiFimParto->GetHora());
    // recusa() throws, so a refused case ends the method here and the breaks merely close the
    // cases.
    switch (d.recusa) {
    case TDuracaoParto::FimAntesDoInicio:
        recusa(daFimParto, QStringLiteral("A \"%p\" deve ser maior %p que a \"%p\"."),
               {Traduz(QStringLiteral("data de fim do parto")), Traduz(QStringLiteral("ou igual")),
                Traduz(QStringLiteral("data de início do parto"))});
        break;
    case TDuracaoParto::HoraFimAntesDoInicio:
        recusa(hiFimParto, QStringLiteral("A \"%p\" deve ser maior %p que a \"%p\"."),
               {Traduz(QStringLiteral("hora de fim do parto")), QString(), Traduz(QStringLiteral("hora de início do parto"))});
        break;
    case TDuracaoParto::MaisDeUmDia:
        recusa(daFimParto,
               QStringLiteral("Você registrou um parto com %p dias de duração.\rO máximo permitido para a duração do parto é 1 dia."),
               {QString::number(d.dias)});
        break;
    case TDuracaoParto::Nenhuma: break;
    }
    // A negative count means there is no duration to compare with the farm's limits.
    if (d.minutos < 0) return;
    TLimitesValidacao l;
    if (!leLimites(kDuracaoPartoMin, l)) return;
    const TResultadoValidacao r = AvaliaDuracaoLimites(l, d.minutos);
    if (r.recusado) recusa(hiFimParto, r.mensagem, r.valores);
    // Also reached by an accepted duration, so the mark on the label follows the latest result.
    AplicaMarcaAlerta(stHoraFimParto, r);
}

// Derives one weight from the other and from the born alive, then writes both fields. origem is
// the field being left; nullptr, from loading and confirming, recalculates without checking the
// piglet weight limits.
void TfmrCadPartoIAE::PesoLeitegadaExit(QWidget* origem) {
    if (saindoParaCancelar()) return;
    const int vivos = inteiro(nuVivo);
    const bool total = ContextoGranja.Flag(QStringLiteral("flPesoLeitoesParto")) == QLatin1String("T");
    const TPesosLeitegada p = CalculaPesosLeitegada(ContextoGranja.Flag(QStringLiteral("flPesoLeitoesParto")), vivos, PesoLeitegada->GetValor(), PesoLeitao->GetValor());
    TvdMoney* digitado = total ? PesoLeitegada : PesoLeitao;
    // The rule decides whether the typed weight makes sense for these born alive. A delete leaves
    // the field's state as it was.
    if (Operacao() != QLatin1Char('E')) digitado->setEnabled(p.digitadoHabilitado);
    PesoLeitegada->SetValor(p.leitegada);
    PesoLeitao->SetValor(p.leitao);
    TLimitesValidacao l;
    // isVisible() keeps this limit quiet while a record is loaded before the form is shown, and a
    // count of 0 is not compared.
    if (isVisible() && vivos != 0 && leLimites(kNuVivo, l))
        ValidaLimitesEdicao(l, nuVivo, stVivo, vivos, QStringLiteral("parto"), QStringLiteral("nascidos vivos"), 0);
    // The limit is about one piglet even when the whole litter is typed, so p.leitao is compared
    // while focus and mark go to the typed field.
    if (p.leitegada > 0 && (origem == PesoLeitegada || origem == PesoLeitao) && leLimites(kPesoLeitao, l))
        ValidaLimitesEdicao(l, digitado, total ? stPeso : stPesoLeitao, p.leitao, QStringLiteral("peso do leitão"), QStringLiteral("Kg"), 3);
}

// Shared by the stillborn, mummified and dead-at-birth counts, which differ in field, limit row
// and wording. A farm without the limit row accepts the count as typed.
void TfmrCadPartoIAE::validaContagem(TvdMoney* campo, TvdStaticText* rotuloCampo, const TLimiteLido& linha, const QString& unidade) {
    if (saindoParaCancelar()) return;
    TLimitesValidacao l;
    if (leLimites(linha, l)) ValidaLimitesEdicao(l, campo, rotuloCampo, inteiro(campo), QStringLiteral("parto"), unidade, 0);
}

void TfmrCadPartoIAE::nuNatimortoExit() { validaContagem(nuNatimorto, stNatimorto, kNuNatimorto, QStringLiteral("leitões natimortos")); }

void TfmrCadPartoIAE::nuMumificadoExit() {
    validaContagem(nuMumificado, stMumificado, kNuMumificado, QStringLiteral("leitões mumificados"));
}

void TfmrCadPartoIAE::nuMortoAoNascerExit() {
    validaContagem(nuMortoAoNascer, stMortoAoNascer, kNuMortoAoNascer, QStringLiteral("leitões mortos ao nascer"));
}

void TfmrCadPartoIAE::PesoMatrizExit() {
    // A weight of 0 or a blank one means the sow was not weighed, so it is not held against a
    // minimum.
    if (saindoParaCancelar() || !(PesoMatriz->GetValor() > 0)) return;
    TLimitesValidacao l;
    if (leLimites(kPesoMatriz, l))
        ValidaLimitesEdicao(l, PesoMatriz, stPesoMatriz, PesoMatriz->GetValor(), QStringLiteral("peso da matriz"), QStringLiteral("kg"), 2);
}

void TfmrCadPartoIAE::EspessuraToucinhoMatrizExit() {
    if (saindoParaCancelar() || !(EspessuraToucinhoMatriz->GetValor() > 0)) return;
    TLimitesValidacao l;
    if (leLimites(kEspessuraToucinho, l))
        ValidaLimitesEdicao(l, EspessuraToucinhoMatriz, stEspessura, EspessuraToucinhoMatriz->GetValor(),
                            QStringLiteral("espessura de toucinho"), QStringLiteral("mm"), 0);
}

void TfmrCadPartoIAE::moNuLeitoesAbaixoExit() {
    if (saindoParaCancelar() || !classesVisiveis() || somaClasses() <= inteiro(nuVivo)) return;
    // a warning only: the confirm refuses it
    if (integradoraConfigurada())
        ::MensagemAtencao(QStringLiteral("O número de leitões tem que ser menor ou igual ao número de leitões vivos"));
    else
        ::MensagemAtencao(Traduz(QStringLiteral("O total de leitões de baixa viabilidade não pode ser maior do que o total de nascidos vivos.")));
    // The focus goes back without a throw, as the count may still be right and the born alive
    // wrong.
    FocaControle(moNuLeitoesAbaixo);
}

// Looks for a stock adjustment dated after the farrowing starts and leaves the decision to
// ConfirmaAcertoEstoquePosterior. The query is closed before that, so no result stays open while a
// question waits. False stops the confirm.
bool TfmrCadPartoIAE::ConfirmaAcertoEstoque(TvdQuery& query, const QDate& inicio) {
    query.SetConnection(Ciclo.Conexao());
    const QDate acerto = mrSQLFirebird.RetornaAjusteEstoquePosterior(query, {}, inicio);
    query.Close();
    return ConfirmaAcertoEstoquePosterior(acerto);
}

// The question about the stock comes before the base's confirm, with a query of its own, so
// declining leaves the form as it is.
void TfmrCadPartoIAE::btConfirmarClick() {
    TvdQuery q(Ciclo.Conexao());
    if (!ConfirmaAcertoEstoque(q, daInicioParto->GetData())) return;
    TfmrBaseMatrizIAE::btConfirmarClick();
}

// Repeats the checks of the date, weight and duration exits, then adds those that need the whole
// form: paired hours, weight, total born and classes. The order matters, because the weight test
// reads what PesoLeitegadaExit calculated and a refusal throws out of the method.
void TfmrCadPartoIAE::ValidaCamposObrigatorios() {
    {
        // an empty low-viability count is checked below with the born alive; 0 is a count
        const bool exigido = stLeitoesAbaixo->vdRequiredField();
        stLeitoesAbaixo->SetvdRequiredField(false);
        // The destructor gives the mark back even when the base refuses by throwing; without it
        // the count would stay optional on the next try.
        struct TRestaura {
            TvdStaticText* r;
            bool v;
            ~TRestaura() { r->SetvdRequiredField(v); }
        } restaura{stLeitoesAbaixo, exigido};
        TfmrBaseMatrizIAE::ValidaCamposObrigatorios();
    }
    daInicioPartoExit(false);  // not an exit of the field: a typed end date stays
    // Brings the calculated weight up to date with the born alive before it is tested further
    // down.
    PesoLeitegadaExit(nullptr);
    const bool horaIni = hiInicioParto->GetHora().isValid(), horaFim = hiFimParto->GetHora().isValid();
    if (horaIni && !horaFim)
        recusa(hiFimParto, QStringLiteral("Como você informou a hora inicial do parto, deve informar também a hora final."));
    if (horaFim && !horaIni)
        recusa(hiInicioParto, QStringLiteral("Como você informou a hora final do parto, deve informar também a hora inicial."));
    GroupBox1Exit();
    const int vivos = inteiro(nuVivo);
    const bool total = ContextoGranja.Flag(QStringLiteral("flPesoLeitoesParto")) == QLatin1String("T");
    // The litter weight is enough for both settings, because it was just calculated from the
    // piglet weight where that one is typed. The message names the typed field. A litter with no
    // born alive needs no weight.
    if (vivos > 0 && !(PesoLeitegada->GetValor() > 0))
        recusa(total ? PesoLeitegada : PesoLeitao, Traduz(QStringLiteral("O campo \"%p\" é obrigatório.")),
               {semAtalho((total ? stPeso : stPesoLeitao)->text())});
    // 12 alive, 1 stillborn, 1 mummified and 0 dead at birth make 14, the number held against the
    // limit for the total born.
    const int nascidos = vivos + inteiro(nuNatimorto) + inteiro(nuMumificado) + inteiro(nuMortoAoNascer);
    if (nascidos == 0)
        recusa(nuVivo, QStringLiteral("Você deve informar o que aconteceu com os leitões do parto preenchendo o número de vivos, "
                                      "natimortos, mumificados e/ou mortos ao nascer."));
    TLimitesValidacao l;
    if (leLimites(kNuSomaNascidos, l))
        ValidaLimitesEdicao(l, nuVivo, stVivo, nascidos, QStringLiteral("parto"), QStringLiteral("Total nascidos"), 0);
    // With born alive the low-viability count must be filled in, and 0 is accepted. The classes
    // may add up to less than the born alive but not to more: 3, 5 and 6 make 14 and are refused
    // for 13 alive.
    if (classesVisiveis()) {
        if (vivos > 0 && stLeitoesAbaixo->vdRequiredField() && moNuLeitoesAbaixo->text().trimmed().isEmpty())
            recusa(moNuLeitoesAbaixo, Traduz(QStringLiteral("O campo \"%p\" é obrigatório.")), {semAtalho(stLeitoesAbaixo->text())});
        if (somaClasses() > vivos)
            recusa(moNuLeitoesAbaixo,
                   Traduz(QStringLiteral("O total de leitões de baixa viabilidade não pode ser maior do que o total de nascidos vivos.")));
    }
}

// A stored farrowing keeps the covering it was recorded with, even if the sow was covered again
// later. A new one takes her last covering; an empty result means no sow is chosen or no covering
// was found.
QString TfmrCadPartoIAE::RetornaCoberturaParto() {
    if (Operacao() != QLatin1Char('I')) return m_cobertura;
    const QString matriz = CodigoEscolhido(seMatriz, "cdMatriz");
    if (matriz.isEmpty()) return {};
    TvdQuery q(Ciclo.Conexao());
    const bool achou = mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, matriz, {});
    return achou ? q.FieldByName(QStringLiteral("Codigo")).AsString().trimmed() : QString();
}

// Gathers the screen into one record for GravaDados. Hidden fields do not send what they may still
// hold: the pen becomes empty, sow weight, backfat and low-viability count become 0.
TParto TfmrCadPartoIAE::parto() {
    TParto p;
    p.cdParto = Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave();
    p.cdEmpresa = vdAplicacao.GetEmpresa();
    p.cdMatriz = CodigoEscolhido(seMatriz, "cdMatriz");
    p.cdCobertura = RetornaCoberturaParto();
    if (Operacao() == QLatin1Char('I')) {
        // The chosen row may carry the cycle under either name, so the second is tried when the
        // first is empty.
        p.ciclo = CodigoEscolhido(seMatriz, "nuCiclos");
        if (p.ciclo.isEmpty()) p.ciclo = CodigoEscolhido(seMatriz, "Ciclo");
    } else {
        p.ciclo = m_ciclo;
    }
    p.cdTipoParto = QString::number(TipoParto());
    p.cdFuncionario = CodigoEscolhido(seFuncionario, "cdFuncionario");
    p.cdSala = CodigoEscolhido(seSala, "cdSala");
    p.nuBaia = edBaia->isHidden() ? QString() : edBaia->text().trimmed();
    p.dtInicioParto = daInicioParto->GetData();
    p.dtFimParto = daFimParto->GetData();
    p.horaInicio = textoHora(hiInicioParto);
    p.horaFim = textoHora(hiFimParto);
    p.pesoMatriz = PesoMatriz->isHidden() ? 0 : PesoMatriz->GetValor();
    p.espessuraToucinho = EspessuraToucinhoMatriz->isHidden() ? 0 : EspessuraToucinhoMatriz->GetValor();
    p.scoreCorporal = ScoreCorporalEscolhido(cbScoreCorporal);
    // The litter weight is what gets stored, whichever weight was typed; PreencheCampos divides it
    // again when the piglet weight is the typed one.
    p.pesoLeitegada = PesoLeitegada->GetValor();
    p.nuVivo = inteiro(nuVivo);
    p.nuNatimorto = inteiro(nuNatimorto);
    p.nuMumificado = inteiro(nuMumificado);
    p.nuMortoAoNascer = inteiro(nuMortoAoNascer);
    p.nuLeitoesAbaixo = classesVisiveis() ? inteiro(moNuLeitoesAbaixo) : 0;
    p.obs = edObs->text().trimmed();
    return p;
}

// An insertion leaves the sow's update to GravaParto. A change goes through AlteraParto, which can
// refuse, and then updates the sow here according to whether she has a later event. The weight
// classes are written last in both cases.
void TfmrCadPartoIAE::GravaDados() {
    TfmrBaseMatrizIAE::GravaDados();
    const TParto p = parto();
    TvdQuery& q = qyGeral();
    bool ficouVazia = false;
    if (Operacao() == QLatin1Char('I')) {
        QString movimento;
        mrSQLFirebird.GravaParto(q, p, movimento);
        ficouVazia = p.nuVivo <= 0;
    } else {
        TmrCustomSQL::TAlteracaoParto a;
        // The earlier count goes along with the new one, so that AlteraParto can work from the
        // difference to what is stored.
        a.vivosAntes = m_vivosGravados;
        a.cdMovAnimais = m_cdMovAnimais;
        a.recalculaNinhada = nuVivo->isEnabled();
        TPerguntasMaternidade perguntas;
        perguntas.confirma = [](const QString& texto) { return ::MensagemConfirmacao(texto) == 6; };
        perguntas.matrizSemLeitoes = PerguntaMatrizSemLeitoes;
        if (!mrSQLFirebird.AlteraParto(q, p, a, perguntas)) {
            ::MensagemErro(QStringLiteral("Essa quantidade de animais (%p) não está disponível em %p para a operação de %p."),
                           {QString::number(p.nuVivo), FormataDataCalendario(false, p.dtInicioParto), Traduz(QStringLiteral("Parto"))});
            FocaControle(nuVivo);
            // Ends the save here, so the updates of the sow and of the classes below do not run
            // for a refused quantity.
            throw EAbortSilencioso();
        }
        // Without a later event the farrowing defines the sow's present state, so it is set again
        // from the new count. Otherwise her state belongs to that later event, and room and pen
        // are what change.
        if (!OperacaoPosterior.data.isValid()) {
            mrSQLFirebird.AtualizaEstadoMatriz(q, p.cdEmpresa, p.cdMatriz, QString::number(p.nuVivo > 0 ? p.nuVivo : 0), p.cdSala, p.nuBaia,
                                               ficouVazia);
        } else {
            mrSQLFirebird.SQLUpdate(q, QStringLiteral("emrMatriz"),
                                    {{QStringLiteral("cdSala"), TmrCustomSQL::CodigoOuNulo(p.cdSala)},
                                     {QStringLiteral("nuBaia"), p.nuBaia.isEmpty() ? QStringLiteral("NULL") : TextoSQL(p.nuBaia)}},
                                    {{QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(p.cdEmpresa)},
                                     {QStringLiteral("cdMatriz"), TmrCustomSQL::CodigoSQL(p.cdMatriz)}});
        }
        mrSQLFirebird.AtualizaDesmameRelatorio(q, p.cdMatriz);
    }
    // Blank or hidden classes go as nullopt and typed ones as numbers, so a 0 stays distinct from
    // a count not given.
    if (classesVisiveis())
        mrSQLFirebird.AtualizaClassesPesoParto(q, p.cdParto, classe(moNuLeitoesAbaixo), classe(moNuLeitoesEntre), classe(moNuLeitoesAcima));
    if (ficouVazia && (Operacao() == QLatin1Char('I') || !OperacaoPosterior.data.isValid()))
        ::MensagemAtencao(QStringLiteral("A matriz \"%p\" ficará vazia após esse parto (que não teve leitões nascidos vivos).\r\r"
                                         "Você poderá utilizá-la como mãe de leite, se desejar."),
                          {seMatriz->RetornaCampo(QStringLiteral("Id1")).AsString().trimmed()});
    // After a saved record, choosing the next sow no longer fills in the dates.
    m_autoData = false;
}

// The order is fixed: what the conclusion needs is collected in e while the farrowing still
// exists, the base deletes the record, and the rest is settled afterwards.
void TfmrCadPartoIAE::ExcluiDados() {
    const TmrCustomSQL::TExclusaoParto e = mrSQLFirebird.PreparaExclusaoParto(qyGeral(), PegaValorChave());
    TfmrBaseMatrizIAE::ExcluiDados();
    mrSQLFirebird.ConcluiExclusaoParto(qyGeral(), e);
}

// Loads the stored row into the controls and keeps what later steps compare against: covering,
// cycle, movement, dates and born alive. Without a row it leaves the screen untouched.
void TfmrCadPartoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    TvdQuery& d = *dsDadosCad;
    const auto campo = [&](const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); };
    const auto texto = [&](const char* nome) {
        const TvdField f = campo(nome);
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    // Set before the sow is searched below, because seMatrizvdAfterLookup reads the covering to
    // show the forecast of a delete.
    m_cobertura = texto("cdCobertura");
    m_ciclo = texto("Ciclo");
    m_cdMovAnimais = texto("cdMovAnimais");
    // The lookup's statement is replaced by one for this single sow, as the list for choosing a
    // sow filters by her present state and she may have moved on since.
    TmrCustomSQL::TFiltroMatrizesSelecao filtro;
    filtro.cdMatriz = texto("cdMatriz");
    filtro.marras = true;
    seMatriz->Config.vdPrimaryKeyName = QStringLiteral("cdMatriz");
    mrSQLFirebird.RetornaMatrizesSelecao(seMatriz->Config.vdSQL, filtro);
    seMatriz->PesquisaCodigo(filtro.cdMatriz);
    SetTipoParto(campo("cdTipoParto").IsNull() ? TipoParto::Normal : static_cast<int>(campo("cdTipoParto").AsInteger()));
    daInicioParto->SetData(campo("dtInicioParto").IsNull() ? QDate() : campo("dtInicioParto").AsDate());
    daFimParto->SetData(campo("dtFimParto").IsNull() ? QDate() : campo("dtFimParto").AsDate());
    // Taken back from the fields and not from the row, so that the exit checks compare values that
    // passed through the same control.
    m_inicioGravado = daInicioParto->GetData();
    m_fimGravado = daFimParto->GetData();
    for (auto [edit, coluna] : {std::pair{hiInicioParto, "horaInicioParto"}, std::pair{hiFimParto, "horaFimParto"}}) {
        const QTime hora = horaDoCampo(campo(coluna));
        if (hora.isValid()) edit->SetHora(hora);
        else edit->clear();
    }
    const struct {
        TvdMoney* m;
        const char* nome;
    } contagens[] = {{nuVivo, "nuVivo"}, {nuNatimorto, "nuNatimorto"}, {nuMumificado, "nuMumificado"}, {nuMortoAoNascer, "nuMortoAoNascer"}};
    for (const auto& c : contagens)
        if (!campo(c.nome).IsNull()) c.m->SetValor(static_cast<double>(campo(c.nome).AsInteger()));
    // Keeps the stored born alive apart from what the user types next; the date restriction and
    // AlteraParto both need the earlier number.
    m_vivosGravados = inteiro(nuVivo);
    PesoLeitegada->setEnabled(m_vivosGravados > 0);
    if (!campo("PesoLeitegada").IsNull()) {
        const double leitegada = campo("PesoLeitegada").AsFloat();
        // Only the litter weight is stored, so the piglet weight is worked out: 18.2 kg with 13
        // alive gives 1.4 kg. With no born alive the divisor is 1, which avoids a division by
        // zero.
        if (ContextoGranja.Flag(QStringLiteral("flPesoLeitoesParto")) == QLatin1String("M"))
            PesoLeitao->SetValor(leitegada / (m_vivosGravados > 0 ? m_vivosGravados : 1));
        else
            PesoLeitegada->SetValor(leitegada);
        if (Operacao() != QLatin1Char('I')) PesoLeitegadaExit(nullptr);
    }
    if (!campo("PesoMatriz").IsNull()) PesoMatriz->SetValor(campo("PesoMatriz").AsFloat());
    if (!campo("EspessuraToucinhoMatriz").IsNull()) EspessuraToucinhoMatriz->SetValor(campo("EspessuraToucinhoMatriz").AsFloat());
    cbScoreCorporal->setCurrentIndex(campo("ScoreCorporal").IsNull() ? -1 : static_cast<int>(campo("ScoreCorporal").AsInteger()));
    const QString funcionario = texto("cdFuncionario");
    // The recorded employee is accepted even when no longer active; otherwise the search below
    // would not find them. The parentheses keep the OR from reaching past the company filter.
    seFuncionario->Config.vdSQL = {QStringLiteral("SELECT cdFuncionario, nmFuncionario FROM emrFuncionario"),
                                   QStringLiteral("WHERE ") + FiltroEmpresa() + QStringLiteral(" AND (flAtivo = 'S'") +
                                       (funcionario.isEmpty() ? QString() : QStringLiteral(" OR cdFuncionario = ") + TmrCustomSQL::CodigoSQL(funcionario)) +
                                       QLatin1Char(')'),
                                   QStringLiteral("ORDER BY nmFuncionario")};
    if (!funcionario.isEmpty()) seFuncionario->PesquisaCodigo(funcionario);
    if (!texto("cdSala").isEmpty()) seSala->PesquisaCodigo(texto("cdSala"));
    edBaia->setText(texto("nuBaia"));
    edObs->setText(texto("Obs"));
    if (classesVisiveis()) {
        const struct {
            TvdMoney* m;
            const char* nome;
        } classes[] = {{moNuLeitoesAbaixo, "nuLeitoesAbaixo"}, {moNuLeitoesEntre, "nuLeitoesEntre"}, {moNuLeitoesAcima, "nuLeitoesAcima"}};
        // A class is filled in when the loaded row has its column and a value in it; otherwise the
        // field stays blank and reads as not given.
        for (const auto& c : classes)
            if (d.IndiceCampo(QString::fromLatin1(c.nome)) >= 0 && !campo(c.nome).IsNull())
                c.m->SetValor(static_cast<double>(campo(c.nome).AsInteger()));
    }
}

// Returns the fields to the state of a new record: counts at 0, weights, hours and classes blank,
// normal type.
void TfmrCadPartoIAE::LimpaCampos() {
    TfmrBaseMatrizIAE::LimpaCampos();
    seMatriz->Clear();
    daPrevisao->SetData({});
    SetTipoParto(TipoParto::Normal);
    hiInicioParto->clear();
    hiFimParto->clear();
    for (TvdMoney* m : {nuVivo, nuNatimorto, nuMumificado, nuMortoAoNascer}) m->SetValor(0);
    PesoLeitegada->Clear();
    PesoLeitao->Clear();
    edObs->clear();
    PesoMatriz->Clear();
    EspessuraToucinhoMatriz->Clear();
    cbScoreCorporal->setCurrentIndex(-1);
    edBaia->clear();
    for (TvdMoney* m : {moNuLeitoesAbaixo, moNuLeitoesEntre, moNuLeitoesAcima}) m->Clear();
    // The neighbouring events belong to the sow just handled and would bound the dates of the next
    // one if they stayed.
    OperacaoAnterior = {};
    OperacaoPosterior = {};
}

// The counters are flagged before the base closes the form, whether or not something was saved.
void TfmrCadPartoIAE::FormClose() {
    SetAtualizaContadoresAlerta(true);
    SetAtualizaContadorPainel(true, 2);
    TfmrBaseMatrizIAE::FormClose();
}
