// "Dados da Granja": the management-options page (items "Reprodução", "Maternidade", "Geral") and
// the animal-identification page. Their rules and saves live in registrations/ManejoGranja.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/herd/DatasRebanho.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "registrations/ConfiguracaoGranja.h"
#include "registrations/ManejoGranja.h"
#include "registrations/TfmrInfoGranja.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QPointer>
#include <QTimer>

namespace {

// Builds the management-options page and the animal-identification page, loads them from
// ContextoGranja and collects the answers for saving. One page serves three menu items: all its
// questions exist from the start, and each showing hides them, then reveals and stacks those that
// suit the item and the farm. Most answers stay in the controls until the page is saved, but a
// change of location is carried out at once, after confirmation. m_configurandoManejo silences the
// handlers while code sets the controls, and two change flags tell the save whether the maternity
// control and hospital answers were altered.
TvdRadioGroup* pergunta(QWidget* pai, const char* nome, const QString& caption, const QStringList& itens, int colunas, int altura,
                        int largura = 640) {
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->SetCaption(caption);
    QStringList t;
    for (const QString& i : itens) t << Traduz(i);
    r->SetItems(t);
    r->SetColumns(colunas);
    r->resize(largura, altura);
    return r;
}

// The order is a rule: simNao reads index 0 as "S", and posiciona selects index 0 for the code it
// is given as first. The texts are kept untranslated, as pergunta translates them.
const QStringList kSimNao{QStringLiteral("Sim"), QStringLiteral("Não")};

// Anything but the first option gives "N", including a question with no option chosen.
QString simNao(TvdRadioGroup* r) { return r->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"); }
// Any code other than the first option's selects the second.
void posiciona(TvdRadioGroup* r, const QString& codigo, const QString& primeiro) { r->SetItemIndex(codigo == primeiro ? 0 : 1); }

// Stacks the visible widgets from the top, `espaco` pixels apart.
void empilha(const QList<QWidget*>& ws, int espaco, int y = 1) {
    // Hidden widgets take no space, so visibility must be settled before stacking. Two questions
    // of height 45 with a gap of 5 land at 1 and 51; x is left as it was.
    for (QWidget* w : ws) {
        if (w->isHidden()) continue;
        w->move(w->x(), y);
        y += w->height() + espaco;
    }
}

bool comMatrizes(const QString& sps) {
    return sps == QLatin1String("U") || sps == QLatin1String("D") || sps == QLatin1String("C");
}

// Each position is an option index of the identification questions: B, M and T for the three marks
// and N for none. Loading uses indexOf and saving uses mid, so the order must follow the option
// lists.
const QString kCodigosId = QStringLiteral("BMTN");

}  // namespace

// ---- building and loading -----------------------------------------------------------------------

void TfmrInfoGranja::criaPaginasManejo() {
    // Creates all questions of both pages without reading a setting. Positions given here are
    // provisional, since the show methods place whatever is visible.
    tabManejo = novaPagina(QStringLiteral("tabManejo"));
    QWidget* p = tabManejo;
    gbMontas = pergunta(p, "gbMontas", QStringLiteral(" Quantas &montas e/ou inseminações são realizadas por cio?  "),
                        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                         QStringLiteral("6")},
                        6, 45);
    raPesoMatriz = pergunta(p, "raPesoMatriz", QStringLiteral(" Você &pesa as matrizes nas operações de cobertura/parto/desmame? "),
                            kSimNao, 2, 45);
    // Created without options: PreparaCondicaoCorporal supplies them below, as each is joined from
    // two translated parts.
    raEspessuraToucinhoMatriz =
        pergunta(p, "raEspessuraToucinhoMatriz",
                 QStringLiteral(" Você avalia a condição corporal das matrizes nas &operações de cobertura/parto/desmame? "), {}, 3, 45);
    raCoberturaLactantes =
        pergunta(p, "raCoberturaLactantes",
                 QStringLiteral(" Você &deseja que o sistema permita a cobertura de matrizes na maternidade (lactantes)? "), kSimNao, 2, 45);
    // The options stand for 0, 14, 21 and 28 days by position. The same list of codes is used when
    // loading and saving, so all three must change together.
    rgSistemaBanda = pergunta(p, "rgSistemaBanda", QStringLiteral("Você realiza o manejo de cobertura/parto/desmame em bandas?"),
                              {QStringLiteral("Não utilizo"), QStringLiteral("14 Dias"), QStringLiteral("21 Dias"), QStringLiteral("28 Dias")},
                              4, 45);
    gbSistemaBanda = new TGroupBox(QStringLiteral("Defina a data inicial da banda:"), p);
    gbSistemaBanda->setObjectName(QStringLiteral("gbSistemaBanda"));
    gbSistemaBanda->resize(640, 70);
    lbDataBaseBanda = new TvdLabel(QStringLiteral("Data"), gbSistemaBanda);
    lbDataBaseBanda->setObjectName(QStringLiteral("lbDataBaseBanda"));
    lbDataBaseBanda->move(16, 18);
    daDataBaseBanda = new TvdDate(gbSistemaBanda);
    daDataBaseBanda->setObjectName(QStringLiteral("daDataBaseBanda"));
    daDataBaseBanda->setGeometry(16, 34, 110, 21);
    daDataBaseBanda->setToolTip(Traduz(QStringLiteral("Este campo é obrigatório")));
    lbDataBaseBanda->setBuddy(daDataBaseBanda);
    auto* nota = new TvdLabel(QStringLiteral("Informar a data de início da primeira banda do ano"), gbSistemaBanda);
    nota->setObjectName(QStringLiteral("lbNotaBanda"));
    nota->move(160, 37);
    nota->adjustSize();
    // Leaving the field checks the date only while the form is on screen, so no message appears
    // when the focus moves during loading or after the form is hidden.
    daDataBaseBanda->OnExit = [this](QObject*) {
        if (!m_configurandoManejo && isVisible()) ValidaDataBanda();
    };
    rgSistemaBanda->OnClick = [this] {
        if (!m_configurandoManejo) rgSistemaBandaClick();
    };

    raPesoLeitoesParto = pergunta(p, "raPesoLeitoesParto", QStringLiteral(" Como você deseja digitar o pe&so dos leitões no parto? "),
                                  {QStringLiteral("Peso médio"), QStringLiteral("Peso total")}, 2, 45);
    raPesoLeitoesDesmame = pergunta(p, "raPesoLeitoesDesmame", QStringLiteral(" Como você deseja digitar o pe&so dos leitões no desmame? "),
                                    {QStringLiteral("Peso médio"), QStringLiteral("Peso total")}, 2, 45);
    raControleMaternidade =
        pergunta(p, "raControleMaternidade",
                 QStringLiteral(" Você deseja registrar as movimentações de leitões entre matrizes na maternidade? "), kSimNao, 2, 45);
    raFuncHora = pergunta(p, "raFuncHora",
                          QStringLiteral(" Você deseja &registrar o funcionário e a hora nas mortes de leitão na maternidade? "), kSimNao, 2, 45);
    raBaixaViabilidade =
        pergunta(p, "raBaixaViabilidade", QStringLiteral(" Você avalia leitões de baixa viabilidade no parto? "), kSimNao, 2, 45);
    // Records that the user touched the answer. tabManejoExit hands this flag to the save and then
    // clears it.
    raControleMaternidade->OnClick = [this] {
        if (!m_configurandoManejo) m_controleMaternidadeMudou = true;
    };

    // four options side by side: the widest text needs the page's width
    raLocalizacao = pergunta(p, "raLocalizacao", {}, {}, 4, 45, 770);
    // Starts without options because their number depends on the growing phases in use;
    // PreparaTipoHospital fills them in.
    raTipoHospital = pergunta(p, "raTipoHospital", QStringLiteral(" Você utiliza &hospital/enfermaria em suas instalações? "), {}, 2, 45);
    raTipificacaoCarcaca =
        pergunta(p, "raTipificacaoCarcaca", QStringLiteral(" Você informa a &tipificação de carcaça na terminação? "), kSimNao, 2, 45);
    raTipoCalculoConsumoRacao =
        pergunta(p, "raTipoCalculoConsumoRacao", QStringLiteral("Como você gostaria que fosse calculado o consumo de ração por leitão?"),
                 {QStringLiteral("Entrada de animais"), QStringLiteral("Saída de animais")}, 2, 45);
    raLocalizacao->OnClick = [this] {
        if (!m_configurandoManejo) raLocalizacaoClick();
    };
    // Every answer of the item examines the hospital question again.
    for (TvdRadioGroup* r : {raTipoHospital, raBaixaViabilidade, raTipificacaoCarcaca, raTipoCalculoConsumoRacao}) {
        // Keeps a copy of a handler that may already be set and runs it first, so adding this
        // check doesn't replace it. The test on anterior is needed because calling an empty
        // handler would fail.
        auto anterior = r->OnClick;
        r->OnClick = [this, anterior] {
            if (anterior) anterior();
            if (!m_configurandoManejo) raTipoHospitalClick();
        };
    }
    // The list covers the radio groups of the page, so the band date box, which is a group box,
    // needs its own move below.
    for (TvdRadioGroup* r : tabManejo->findChildren<TvdRadioGroup*>()) r->move(8, r->y());
    gbSistemaBanda->move(8, 0);
    PreparaCondicaoCorporal();

    // ---- animal identification ----
    tabIDAnimais = novaPagina(QStringLiteral("tabIDAnimais"));
    p = tabIDAnimais;
    raId1 = pergunta(p, "raId1", QStringLiteral(" Qual é a identificação principal dos animais de reprodução da sua &granja? "),
                     {QStringLiteral("Brinco"), QStringLiteral("Mossa"), QStringLiteral("Tatuagem")}, 3, 45);
    // Has a fourth option, index 3, for no secondary mark. The main identification has no such
    // option, which raId2Click relies on.
    raId2 = pergunta(p, "raId2", QStringLiteral(" Qual é a identificação &secundária dos animais de reprodução da sua granja? "),
                     {QStringLiteral("Brinco"), QStringLiteral("Mossa"), QStringLiteral("Tatuagem"), QStringLiteral("Nenhuma")}, 4, 45);
    raDigitacaoMatriz = new TGroupBox(QStringLiteral(" Como você deseja localizar as matrizes no sistema? "), p);
    raDigitacaoMatriz->setObjectName(QStringLiteral("raDigitacaoMatriz"));
    raDigitacaoMatriz->resize(640, 104);
    // The two radio buttons share the box as parent, which is what makes Qt treat them as
    // exclusive; no radio group holds them.
    raDigitacaoMatrizCompleta =
        new TvdRadioButton(Traduz(QStringLiteral("Digitando sempre a identificação exata da matriz")), raDigitacaoMatriz);
    raDigitacaoMatrizCompleta->setObjectName(QStringLiteral("raDigitacaoMatrizCompleta"));
    raDigitacaoMatrizCompleta->setGeometry(12, 18, 600, 20);
    lbExemplo1 = new TvdLabel(Traduz(QStringLiteral("(Exemplo: para localizar a matriz \"1234\", você terá que digitar exatamente \"1234\")"),
                                     QStringLiteral("* ID_EXEMPLO1")),
                              raDigitacaoMatriz);
    lbExemplo1->setObjectName(QStringLiteral("lbExemplo1"));
    lbExemplo1->move(32, 38);
    lbExemplo1->adjustSize();
    raDigitacaoMatrizAprox = new TvdRadioButton(
        Traduz(QStringLiteral("Digitando parte da identificação para que o sistema busque por aproximação")), raDigitacaoMatriz);
    raDigitacaoMatrizAprox->setObjectName(QStringLiteral("raDigitacaoMatrizAprox"));
    raDigitacaoMatrizAprox->setGeometry(12, 58, 600, 20);
    lbExemplo2 = new TvdLabel(Traduz(QStringLiteral("(Exemplo: digitando apenas \"12\", o sistema localizará a matriz \"1234\")"),
                                     QStringLiteral("* ID_EXEMPLO2")),
                              raDigitacaoMatriz);
    lbExemplo2->setObjectName(QStringLiteral("lbExemplo2"));
    lbExemplo2->move(32, 78);
    lbExemplo2->adjustSize();

    gbNomenclatura = new TGroupBox(QStringLiteral(" Marque as nomenclaturas que você prefere utilizar no sistema "), p);
    gbNomenclatura->setObjectName(QStringLiteral("gbNomenclatura"));
    gbNomenclatura->resize(640, 100);
    // The four questions on terms get a size but no place here, since tabIDAnimaisShow arranges
    // them by which ones are visible.
    raNome1 = pergunta(gbNomenclatura, "raNome1", {}, {QStringLiteral("Marrã"), QStringLiteral("Leitoa")}, 2, 36, 300);
    raNome3 = pergunta(gbNomenclatura, "raNome3", {}, {QStringLiteral("Reprodutor"), QStringLiteral("Macho")}, 2, 36, 300);
    raNome2 = pergunta(gbNomenclatura, "raNome2", {}, {QStringLiteral("Cevado"), QStringLiteral("Terminado")}, 2, 36, 300);
    raNome4 = pergunta(gbNomenclatura, "raNome4", {}, {QStringLiteral("Hospital"), QStringLiteral("Enfermaria")}, 2, 36, 300);

    gbNomeLoteDesmame = new TGroupBox(QStringLiteral("Como você deseja que o sistema gere a numeração dos lotes de desmame? "), p);
    gbNomeLoteDesmame->setObjectName(QStringLiteral("gbNomeLoteDesmame"));
    gbNomeLoteDesmame->resize(640, 124);
    rgSemanaLote = pergunta(gbNomeLoteDesmame, "rgSemanaLote", QStringLiteral(" Criação do lote "),
                            {QStringLiteral("Pela semana do nascimento"), QStringLiteral("Pela semana do desmame")}, 1, 60, 210);
    rgTipoFormatacao = pergunta(gbNomeLoteDesmame, "rgTipoFormatacao", QStringLiteral(" Formato da numeração "),
                                {QStringLiteral("Semana + Ano"), QStringLiteral("Ano + Semana")}, 1, 60, 190);
    rgCasasDecimaisAno = pergunta(gbNomeLoteDesmame, "rgCasasDecimaisAno", QStringLiteral(" Formato do ano "),
                                  {QStringLiteral("1 dígito / 2 dígitos"), QStringLiteral("2 dígitos"), QStringLiteral("4 dígitos")}, 1, 76, 200);
    // The three groups stand side by side: 8 plus 210 ends at 218, before 224, and 224 plus 190
    // ends at 414, before 420. The last ends at 620, inside the box of 640.
    rgSemanaLote->move(8, 18);
    rgTipoFormatacao->move(224, 18);
    rgCasasDecimaisAno->move(420, 18);
    lbExemploLote = new TvdLabel(gbNomeLoteDesmame);
    lbExemploLote->setObjectName(QStringLiteral("lbExemploLote"));
    lbExemploLote->move(8, 98);
    for (TvdRadioGroup* r : {raId1, raId2}) r->move(8, r->y());
    for (QWidget* w : {static_cast<QWidget*>(raDigitacaoMatriz), static_cast<QWidget*>(gbNomenclatura),
                       static_cast<QWidget*>(gbNomeLoteDesmame)})
        w->move(8, w->y());
    // Both questions share one handler because the clash can arise from either side: a new main
    // mark may equal the secondary one already chosen.
    for (TvdRadioGroup* r : {raId1, raId2}) r->OnClick = [this] {
        if (!m_configurandoManejo) raId2Click();
    };
    for (TvdRadioButton* b : {raDigitacaoMatrizCompleta, raDigitacaoMatrizAprox})
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && !m_configurandoManejo) raId2Click();
        });
    // These answers only redraw the example; they are stored later by PreparaIdentificacaoAnimais.
    for (TvdRadioGroup* r : {rgSemanaLote, rgTipoFormatacao, rgCasasDecimaisAno}) r->OnClick = [this] {
        if (!m_configurandoManejo) AtualizaExemploLote();
    };
}

// Rebuilds the three option texts and keeps the present choice. The order, backfat, body score,
// none, is what the loading and saving code expects as indexes 0, 1 and 2.
void TfmrInfoGranja::PreparaCondicaoCorporal() {
    const int atual = raEspessuraToucinhoMatriz->ItemIndex();
    const QString sim = Traduz(QStringLiteral("Sim"));
    raEspessuraToucinhoMatriz->SetItems({sim + QStringLiteral(" (") + Traduz(QStringLiteral("espessura de toucinho")).toLower() + QLatin1Char(')'),
                                         sim + QStringLiteral(" (") + Traduz(QStringLiteral("score corporal")).toLower() + QLatin1Char(')'),
                                         Traduz(QStringLiteral("Não"))});
    raEspessuraToucinhoMatriz->SetItemIndex(atual);
}

// Copies the saved options to both pages with the handlers silenced. The phase check boxes must be
// set before this, because PreparaTipoHospital counts them.
void TfmrInfoGranja::carregaPaginasManejo() {
    const TGlobaisGranja& g = ContextoGranja;
    const TOpcoesManejo o = OpcoesManejoDe(g);
    m_configurandoManejo = true;
    // Counts 1 to 6 become indexes 0 to 5; a value outside that range leaves the question as it
    // was.
    if (o.flNuMontas >= 1 && o.flNuMontas <= 6) gbMontas->SetItemIndex(o.flNuMontas - 1);
    // posiciona would turn an unknown code into "Não". The test avoids that, so a farm that never
    // answered doesn't appear to have said no. raFuncHora is handled the same way.
    if (o.flPesoMatriz == QLatin1String("S") || o.flPesoMatriz == QLatin1String("N")) posiciona(raPesoMatriz, o.flPesoMatriz, QStringLiteral("S"));
    // Two saved flags share one question. Backfat wins if both are "S", and neither gives the
    // third option.
    raEspessuraToucinhoMatriz->SetItemIndex(o.flEspessuraToucinhoMatriz == QLatin1String("S")   ? 0
                                            : o.flScoreCorporalMatriz == QLatin1String("S") ? 1
                                                                                           : 2);
    posiciona(raCoberturaLactantes, o.flCoberturaLactacao, QStringLiteral("S"));
    const QStringList bandas{QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("28")};
    // A code of "21" gives index 2. An unknown one gives -1, which qMax turns into the option for
    // no bands.
    rgSistemaBanda->SetItemIndex(qMax(0, bandas.indexOf(o.nuDiasBanda)));
    daDataBaseBanda->SetData(o.daBaseBanda);
    posiciona(raPesoLeitoesParto, o.flPesoLeitoesParto, QStringLiteral("M"));
    posiciona(raPesoLeitoesDesmame, o.flPesoLeitoesDesmame, QStringLiteral("M"));
    posiciona(raControleMaternidade, o.flControleMaternidade, QStringLiteral("S"));
    if (o.flFuncHora == QLatin1String("S") || o.flFuncHora == QLatin1String("N")) posiciona(raFuncHora, o.flFuncHora, QStringLiteral("S"));
    posiciona(raBaixaViabilidade, o.flLeitoesBaixaViabilidade, QStringLiteral("S"));
    posiciona(raTipificacaoCarcaca, o.flTipificacaoCarcaca, QStringLiteral("S"));
    posiciona(raTipoCalculoConsumoRacao, o.flTipoCalculoConsumoRacao, QStringLiteral("E"));
    // Both methods put the flag back as they found it, not to false, so the assignments after them
    // remain silenced.
    PreparaLocalizacao();
    PreparaTipoHospital();

    const TIdentificacaoAnimais d = IdentificacaoAnimaisDe(g);
    // The main question has three options, so a saved "N", position 3, wraps to 0. An unknown
    // letter gives -1 and also ends at 0.
    raId1->SetItemIndex(qMax(0, kCodigosId.indexOf(d.flId1.left(1))) % 3);
    // An empty secondary code selects "Nenhuma", as "N" does by its position; an unknown letter
    // falls to the first option.
    raId2->SetItemIndex(d.flId2.isEmpty() ? 3 : qMax(0, kCodigosId.indexOf(d.flId2.left(1))));
    (d.flDigitacaoMatriz == QLatin1String("C") ? raDigitacaoMatrizCompleta : raDigitacaoMatrizAprox)->setChecked(true);
    raNome1->SetItemIndex(d.flNome1 == QLatin1String("L") ? 1 : 0);
    raNome2->SetItemIndex(d.flNome2 == QLatin1String("T") ? 1 : 0);
    raNome3->SetItemIndex(d.flNome3 == QLatin1String("M") ? 1 : 0);
    raNome4->SetItemIndex(d.flNome4 == QLatin1String("E") ? 1 : 0);
    posiciona(rgSemanaLote, d.flLoteDesmSemana, QStringLiteral("P"));
    posiciona(rgTipoFormatacao, d.flLoteDesmTipo, QStringLiteral("S"));
    // One digit is the first option and four the third; any other number shows the two-digit
    // option.
    rgCasasDecimaisAno->SetItemIndex(d.flLoteDesmAno == 1 ? 0 : d.flLoteDesmAno == 4 ? 2 : 1);
    m_configurandoManejo = false;
    // Called directly because the handlers that would redraw the example were silenced during
    // loading.
    AtualizaExemploLote();
    // What was just loaded counts as unchanged, so marks left from earlier answers are dropped.
    m_controleMaternidadeMudou = false;
    m_hospitalMudou = false;
}

// ---- management page -----------------------------------------------------------------------------

void TfmrInfoGranja::PreparaLocalizacao() {
    // The caption, the options and their number all depend on flSPS, so the question is rebuilt as
    // a whole and then set to the saved code.
    const TOpcoesLocalizacao o = OpcoesLocalizacao(ContextoGranja.flSPS);
    // Remembers the flag instead of clearing it at the end, because this runs both inside the
    // loading, where it must stay set, and when the page is shown.
    const bool antes = m_configurandoManejo;
    m_configurandoManejo = true;
    raLocalizacao->SetCaption(Traduz(o.caption));
    QStringList t;
    for (const QString& i : o.opcoes) t << Traduz(i);
    raLocalizacao->SetItems(t);
    raLocalizacao->SetColumns(t.size());
    raLocalizacao->SetItemIndex(IndiceLocalizacao(ContextoGranja.flSPS, ContextoGranja.flLocalizacao));
    m_configurandoManejo = antes;
}

QString TfmrInfoGranja::RetornaCodigoLocalizacao() const { return CodigoLocalizacao(ContextoGranja.flSPS, raLocalizacao->ItemIndex()); }

// Moves the choice without running raLocalizacaoClick, which would otherwise begin another change
// while one is being undone.
void TfmrInfoGranja::PosicionaLocalizacao(const QString& codigo) {
    const bool antes = m_configurandoManejo;
    m_configurandoManejo = true;
    raLocalizacao->SetItemIndex(IndiceLocalizacao(ContextoGranja.flSPS, codigo));
    m_configurandoManejo = antes;
}

void TfmrInfoGranja::PreparaTipoHospital() {
    const TGlobaisGranja& g = ContextoGranja;
    const bool antes = m_configurandoManejo;
    m_configurandoManejo = true;
    // This kind of farm has no hospital question: it is hidden and set to index 0, so code that
    // reads the index finds "Não utilizo".
    if (g.flSPS == QLatin1String("D")) {
        raTipoHospital->hide();
        // With no option chosen the list may still be empty, so one is supplied before index 0 is
        // set.
        if (raTipoHospital->ItemIndex() < 0) raTipoHospital->SetItems({Traduz(QStringLiteral("Não utilizo"))});
        raTipoHospital->SetItemIndex(0);
        m_configurandoManejo = antes;
        return;
    }
    // Counts the ticks on the form, so the options follow what is marked there now.
    int fases = 0;
    for (TvdCheckBox* ck : {ckPreCreche, ckCreche, ckRecria, ckTerminacao})
        if (ck->Checked()) ++fases;
    const QStringList opcoes = OpcoesHospital(fases);
    QStringList t;
    for (const QString& o : opcoes) t << Traduz(o);
    raTipoHospital->SetItems(t);
    // Two options fit side by side in a height of 45; a longer list goes into one column and gets
    // 90.
    raTipoHospital->SetColumns(opcoes.size() == 2 ? 2 : 1);
    raTipoHospital->resize(raTipoHospital->width(), opcoes.size() == 2 ? 45 : 90);
    raTipoHospital->SetItemIndex(IndiceHospital(g.flHospital, opcoes.size()));
    m_configurandoManejo = antes;
}

// Arranges the shared page for the current item: 3 shows the reproduction questions, 7 the
// maternity ones and 8 the general ones. Items 3 and 7 show nothing unless the farm keeps sows.
void TfmrInfoGranja::tabManejoShow() {
    const TGlobaisGranja& g = ContextoGranja;
    const int item = ItemAtual();
    const bool matrizes = comMatrizes(g.flSPS);
    // Trimmed and put in capitals, so spaces and letter case in the saved name don't affect the
    // comparisons below.
    const QString integradora = g.nmIntegradora.trimmed().toUpper();
    // Only the direct children are hidden. Going deeper would also hide the buttons and labels
    // inside each question, and showing the question again wouldn't bring those back.
    for (QWidget* w : tabManejo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    if (item == 3 && matrizes) {
        for (QWidget* w : {static_cast<QWidget*>(gbMontas), static_cast<QWidget*>(raPesoMatriz), static_cast<QWidget*>(raEspessuraToucinhoMatriz),
                           static_cast<QWidget*>(raCoberturaLactantes), static_cast<QWidget*>(rgSistemaBanda)})
            w->show();
        // The date box appears only when a band length is chosen. It can stay in the list below
        // either way, as empilha skips hidden widgets.
        gbSistemaBanda->setVisible(rgSistemaBanda->ItemIndex() > 0);
        empilha({gbMontas, raPesoMatriz, raEspessuraToucinhoMatriz, raCoberturaLactantes, rgSistemaBanda, gbSistemaBanda}, 5);
    } else if (item == 7 && matrizes) {
        for (QWidget* w : {raPesoLeitoesParto, raPesoLeitoesDesmame, raControleMaternidade, raFuncHora}) w->show();
        raBaixaViabilidade->setVisible(integradora != QLatin1String("POLLENTA") && integradora != QLatin1String("ORVISTO"));
        empilha({raPesoLeitoesParto, raPesoLeitoesDesmame, raControleMaternidade, raFuncHora, raBaixaViabilidade}, 5);
    } else if (item == 8) {
        // Rebuilt at each showing, before anything is placed: the options follow the farm type and
        // the marked phases, and the hospital question may change height.
        PreparaLocalizacao();
        PreparaTipoHospital();
        raLocalizacao->show();
        raTipoHospital->setVisible(g.flSPS != QLatin1String("D"));
        raTipificacaoCarcaca->setVisible(g.flSPS == QLatin1String("C") || g.flSPS == QLatin1String("T"));
        raTipoCalculoConsumoRacao->setVisible(g.flSPS != QLatin1String("D"));
        raLocalizacao->move(8, 1);
        // With a location question 45 high, the next one starts at 52. If the hospital question is
        // hidden, y doesn't move and the stack below closes the gap.
        int y = raLocalizacao->y() + raLocalizacao->height() + 6;
        if (!raTipoHospital->isHidden()) {
            raTipoHospital->move(8, y);
            y += raTipoHospital->height() + 5;
        }
        raTipificacaoCarcaca->resize(raTipoHospital->width(), raTipificacaoCarcaca->height());
        raTipoCalculoConsumoRacao->resize(raTipoHospital->width(), raTipoCalculoConsumoRacao->height());
        empilha({raTipificacaoCarcaca, raTipoCalculoConsumoRacao}, 5, y);
    }
    // For one integrator and the user code "-1", the nine questions listed are locked while the
    // maternity control question stays open. Nothing here enables them again.
    if (integradora == QLatin1String("POLLENTA") && vdAplicacao.GetcdUsuario() == QLatin1String("-1")) {
        tabManejo->setEnabled(true);
        raControleMaternidade->setEnabled(true);
        for (QWidget* w : {static_cast<QWidget*>(gbMontas), static_cast<QWidget*>(raPesoMatriz), static_cast<QWidget*>(raEspessuraToucinhoMatriz),
                           static_cast<QWidget*>(raFuncHora), static_cast<QWidget*>(raCoberturaLactantes), static_cast<QWidget*>(raLocalizacao),
                           static_cast<QWidget*>(raPesoLeitoesParto), static_cast<QWidget*>(raPesoLeitoesDesmame),
                           static_cast<QWidget*>(raTipoHospital)})
            w->setEnabled(false);
    }
}

// Checks the field as a running date and returns true only if it is valid. An empty field fails
// quietly, while an invalid one also takes the focus if it is on screen.
bool TfmrInfoGranja::ValidaDataCorrida(TvdDate* data) {
    QString t = data->text();
    const QDate hoje = HojeCalendario.isValid() ? HojeCalendario : QDate::currentDate();
    switch (::ValidaDataCorrida(t, hoje)) {
    case TDataCorrida::Vazia: return false;
    case TDataCorrida::Invalida:
        if (data->isVisible()) data->setFocus();
        return false;
    // t was given to the check, which may have rewritten it, so the field gets that text back.
    case TDataCorrida::Valida: data->setText(t); return true;
    }
    return false;
}

// Tells whether the band settings can be accepted. Without bands no date is needed; with calendar
// "S" the field must hold a running date, and otherwise an ordinary one.
bool TfmrInfoGranja::ConfiguraBandas() {
    if (rgSistemaBanda->ItemIndex() <= 0) return true;
    if (ContextoGranja.TipoCalendario() == QLatin1Char('S')) return ValidaDataCorrida(daDataBaseBanda);
    const QString t = daDataBaseBanda->text().trimmed();
    // A bare whole number typed under the ordinary calendar is taken as a running date and
    // converted. The text is read again afterwards, because SetData has changed the field.
    if (!t.isEmpty() && EhInteiro(t)) daDataBaseBanda->SetData(DataCorridaToDate(t.toInt()));
    const QString agora = daDataBaseBanda->text().trimmed();
    return !agora.isEmpty() && EhData(agora);
}

// Refuses a missing or wrong band date: marks the page as not saved, shows the message, empties
// the field and returns to it.
bool TfmrInfoGranja::ValidaDataBanda() {
    if (ConfiguraBandas()) return true;
    ContextoGranja.PaginaGravada = false;
    // The %p mark is replaced after translation, since the text with the mark is what Traduz is
    // given to look up.
    MensagemErro(Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), Traduz(QStringLiteral("Data"))));
    daDataBaseBanda->clear();
    // The focus is set later because this can run while the field is being left, and it would move
    // on again after an immediate call.
    if (daDataBaseBanda->isVisible()) QTimer::singleShot(0, daDataBaseBanda, [d = daDataBaseBanda] { d->setFocus(); });
    return false;
}

void TfmrInfoGranja::rgSistemaBandaClick() {
    if (rgSistemaBanda->ItemIndex() <= 0) {
        gbSistemaBanda->hide();
        // Without bands the date has no meaning, so it is removed and can't come back with a later
        // choice.
        daDataBaseBanda->clear();
        return;
    }
    // The box is shown before stacking, since empilha passes over hidden widgets and would leave
    // it at its old place.
    gbSistemaBanda->show();
    empilha({gbMontas, raPesoMatriz, raEspessuraToucinhoMatriz, raCoberturaLactantes, rgSistemaBanda, gbSistemaBanda}, 5);
    if (daDataBaseBanda->isVisible()) daDataBaseBanda->setFocus();
}

// Checks the hospital choice against the database and corrects it if refused. It also runs after
// the other answers that were chained to it, so it must give the same result when repeated.
void TfmrInfoGranja::raTipoHospitalClick() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    const int opcoes = raTipoHospital->Items().size();
    if (c && opcoes > 0) {
        const TRecusaHospital r = ValidaEscolhaHospital(*c, ContextoGranja, raTipoHospital->ItemIndex(), opcoes);
        if (!r.mensagem.isEmpty()) {
            MensagemErro(r.mensagem);
            m_configurandoManejo = true;
            // The index proposed by the refusal is capped at the last option: with 2 options, a
            // proposal of 4 becomes 1. The flag is set so that the correction isn't taken as a new
            // answer.
            raTipoHospital->SetItemIndex(qMin(r.indice, opcoes - 1));
            m_configurandoManejo = false;
        }
    }
    // Computed from the final choice, after any correction, and compared with the saved code.
    // Going back to the saved answer therefore clears the mark.
    m_hospitalMudou = CodigoHospital(raTipoHospital->ItemIndex()) != ContextoGranja.flHospital;
}

// Changes the location code at once instead of waiting for the page to be saved. A refusal, a
// cancellation or a failure puts the old option back.
void TfmrInfoGranja::raLocalizacaoClick() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    const QString novo = RetornaCodigoLocalizacao();
    // A pending earlier code, if there is one, is the starting point; otherwise the saved one is.
    const QString antigo = m_localizacaoAnterior.isEmpty() ? ContextoGranja.flLocalizacao : m_localizacaoAnterior;
    if (novo.isEmpty() || novo == antigo) return;
    // Some changes go ahead without a question. For the others the message names what would be
    // lost, and any answer but 6, yes, restores the option.
    if (ConfirmaMudancaLocalizacao(antigo, novo) &&
        MensagemConfirmacao(Traduz(kMsgConfirmaLocalizacao).replace(QStringLiteral("%p"), DadosPerdidosLocalizacao(antigo, novo))) != 6) {
        PosicionaLocalizacao(antigo);
        return;
    }
    TCursorEspera cursor;
    TJanelaAguarde progresso(this, QStringLiteral("AGUARDE"), 3);
    try {
        MudaLocalizacao(*c, ContextoGranja, antigo, novo, objectName(), PegaUsuario(), [&](int passo) {
            progresso.Posicao(passo);
        });
        // Cleared only after the change has succeeded; an exception skips this line and keeps the
        // earlier code.
        m_localizacaoAnterior.clear();
    } catch (const EAbortSilencioso&) {
        // A silent cancellation restores the option and shows no error, unlike the handler below.
        PosicionaLocalizacao(antigo);
    } catch (const std::exception& e) {
        // Rolled back: the old code is back in memory and on the question.
        PosicionaLocalizacao(antigo);
        TrataExcecaoControle(e);
    }
}

// Collects the answers of the management page and saves them. Without a connection it does
// nothing, and the change flags keep their state.
void TfmrInfoGranja::tabManejoExit() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return;
    // Starts from the present options, so fields that have no question here keep their values. The
    // location isn't collected, as raLocalizacaoClick has already dealt with it.
    TOpcoesManejo o = OpcoesManejoDe(ContextoGranja);
    // Index 0 means one mating. With nothing chosen, -1 gives 0, which the loading code leaves
    // unanswered again.
    o.flNuMontas = gbMontas->ItemIndex() + 1;
    o.flPesoMatriz = simNao(raPesoMatriz);
    // One answer fills two flags: index 0 gives "S" and "N", 1 gives "N" and "S", and 2 gives "N"
    // twice. They can't both be "S".
    const int corporal = raEspessuraToucinhoMatriz->ItemIndex();
    o.flEspessuraToucinhoMatriz = corporal == 0 ? QStringLiteral("S") : QStringLiteral("N");
    o.flScoreCorporalMatriz = corporal == 1 ? QStringLiteral("S") : QStringLiteral("N");
    o.flCoberturaLactacao = simNao(raCoberturaLactantes);
    o.flPesoLeitoesParto = raPesoLeitoesParto->ItemIndex() == 0 ? QStringLiteral("M") : QStringLiteral("T");
    o.flPesoLeitoesDesmame = raPesoLeitoesDesmame->ItemIndex() == 0 ? QStringLiteral("M") : QStringLiteral("T");
    o.flControleMaternidade = simNao(raControleMaternidade);
    o.flFuncHora = simNao(raFuncHora);
    o.flLeitoesBaixaViabilidade = simNao(raBaixaViabilidade);
    o.flHospital = CodigoHospital(raTipoHospital->ItemIndex());
    o.flTipificacaoCarcaca = simNao(raTipificacaoCarcaca);
    o.flTipoCalculoConsumoRacao = raTipoCalculoConsumoRacao->ItemIndex() == 0 ? QStringLiteral("E") : QStringLiteral("S");
    const QStringList bandas{QStringLiteral("0"), QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("28")};
    o.nuDiasBanda = bandas.value(qMax(0, rgSistemaBanda->ItemIndex()), QStringLiteral("0"));
    // Without bands an empty date is saved, whatever the hidden field may hold.
    o.daBaseBanda = o.nuDiasBanda == QLatin1String("0") ? QDate() : daDataBaseBanda->GetData();
    TCursorEspera cursor;
    GravaOpcoesManejo(*c, ContextoGranja, o, {m_controleMaternidadeMudou, m_hospitalMudou}, objectName(), PegaUsuario());
    // The marks are cleared after the save returns; if it throws, they stay set for the next
    // attempt.
    m_controleMaternidadeMudou = false;
    m_hospitalMudou = false;
}

// ---- animal identification ------------------------------------------------------------------------

void TfmrInfoGranja::tabIDAnimaisShow() {
    const TGlobaisGranja& g = ContextoGranja;
    // Decides what the identification page shows. The identification questions and two of the
    // terms need a farm with sows, and the other terms depend on the finishing phase and the
    // hospital answer.
    const bool matrizes = comMatrizes(g.flSPS);
    for (QWidget* w : {static_cast<QWidget*>(raId1), static_cast<QWidget*>(raId2), static_cast<QWidget*>(raDigitacaoMatriz),
                       static_cast<QWidget*>(raNome1), static_cast<QWidget*>(raNome3)})
        w->setVisible(matrizes);
    raNome2->setVisible(ckTerminacao->Checked());
    // Index 0 means no hospital, so there is no term to choose. The hospital question must have
    // been prepared before this is read.
    raNome4->setVisible(g.flSPS != QLatin1String("D") && raTipoHospital->ItemIndex() > 0);
    // raNome3 is left out because it is visible exactly when raNome1 is.
    const bool algum = !raNome1->isHidden() || !raNome2->isHidden() || !raNome4->isHidden();
    gbNomenclatura->setVisible(!vdAplicacao.GetMultiLanguage() && algum);
    // The handler may not be set, and calling it then would fail; an empty language hides nothing.
    const QString idioma = vdAplicacao.OnFlagIdioma ? vdAplicacao.OnFlagIdioma() : QString();
    gbNomeLoteDesmame->setVisible(matrizes && idioma != QLatin1String("3") && idioma != QLatin1String("4"));
    // the terms box: gilt and boar on the first row, finished pig and hospital on the second
    int y = 18;
    if (!raNome1->isHidden()) {
        raNome1->move(12, y);
        raNome3->move(320, y);
        y += 40;
    }
    // The second row fills from the left: raNome4 goes to 320 beside raNome2, or to 12 if that one
    // is hidden.
    int x = 12;
    if (!raNome2->isHidden()) {
        raNome2->move(x, y);
        x = 320;
    }
    if (!raNome4->isHidden()) raNome4->move(x, y);
    if (!raNome2->isHidden() || !raNome4->isHidden()) y += 40;
    // With both rows shown, y goes from 18 to 58 and then 98, for a height of 102. This must
    // precede empilha, which uses the height to place the next box.
    gbNomenclatura->resize(gbNomenclatura->width(), y + 4);
    empilha({raId1, raId2, raDigitacaoMatriz, gbNomenclatura, gbNomeLoteDesmame}, 8);
}

// The same mark can't be both main and secondary: when the two agree, the secondary becomes
// "Nenhuma". Index 3 doesn't exist in the main question, so the clash can't return.
void TfmrInfoGranja::raId2Click() {
    if (raId1->ItemIndex() != raId2->ItemIndex()) return;
    m_configurandoManejo = true;
    raId2->SetItemIndex(3);
    m_configurandoManejo = false;
}

void TfmrInfoGranja::AtualizaExemploLote() {
    const QDate hoje = HojeCalendario.isValid() ? HojeCalendario : QDate::currentDate();
    // The example takes today as the weaning date and 21 days earlier as the birth. The week comes
    // from one or the other by the chosen rule: weaning on 30/01 means a birth on 09/01.
    const QDate referencia = rgSemanaLote->ItemIndex() == 1 ? hoje : hoje.addDays(-21);
    // The year starts as that of the reference date, so the example still has one if the week
    // can't be read.
    int semana = 0, ano = referencia.year();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        try {
            RetornaSemanaAno(*c, RetornaTabelaTemp(QStringLiteral("Datas")), referencia, semana, ano);
            // Week 0 means that the date was not found, which leads to one rebuild and one more
            // read. An exception goes straight to the handler, and the label is still written with
            // what is known.
            if (semana == 0) {
                // The week table of this run is not built yet: build it as the week settings say.
                ReconstroiSemanas(*c, ContextoGranja);
                RetornaSemanaAno(*c, RetornaTabelaTemp(QStringLiteral("Datas")), referencia, semana, ano);
            }
        } catch (const std::exception&) {
            // without the week table the example has no week
        }
    }
    // The digits and the type letter follow the same index rules as PreparaIdentificacaoAnimais,
    // so the example shows the format that will be saved.
    const int digitos = rgCasasDecimaisAno->ItemIndex() == 0 ? 1 : rgCasasDecimaisAno->ItemIndex() == 2 ? 4 : 2;
    const QChar tipo = rgTipoFormatacao->ItemIndex() == 1 ? QLatin1Char('A') : QLatin1Char('S');
    lbExemploLote->setText(Traduz(QStringLiteral("Exemplo:")) + QLatin1Char(' ') + Traduz(QStringLiteral("Data de nascimento")) +
                           QStringLiteral(": ") + FormataData(false, hoje.addDays(-21)) + QStringLiteral("   ") +
                           Traduz(QStringLiteral("Data de desmame")) + QStringLiteral(": ") + FormataData(false, hoje) +
                           QStringLiteral("   ") + Traduz(QStringLiteral("Lote")) + QStringLiteral(": ") +
                           ExemploLoteDesmame(semana, ano, digitos, tipo));
    lbExemploLote->adjustSize();
}

// Turns the answers of the identification page into codes and saves them. It returns 1 both after
// saving and when there is no connection.
int TfmrInfoGranja::PreparaIdentificacaoAnimais() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (!c) return 1;
    TIdentificacaoAnimais d;
    // The index is kept within 0 to 2, so no choice gives "B" and "N" can't be saved as the main
    // mark. The secondary one may go to 3, which is "N".
    d.flId1 = kCodigosId.mid(qBound(0, raId1->ItemIndex(), 2), 1);
    d.flId2 = kCodigosId.mid(qBound(0, raId2->ItemIndex(), 3), 1);
    d.flDigitacaoMatriz = raDigitacaoMatrizCompleta->isChecked() ? QStringLiteral("C") : QStringLiteral("A");
    // The second option is tested in each of these, so a question left without a choice saves the
    // code of the first.
    d.flNome1 = raNome1->ItemIndex() == 1 ? QStringLiteral("L") : QStringLiteral("M");
    d.flNome2 = raNome2->ItemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("C");
    d.flNome3 = raNome3->ItemIndex() == 1 ? QStringLiteral("M") : QStringLiteral("R");
    d.flNome4 = raNome4->ItemIndex() == 1 ? QStringLiteral("E") : QStringLiteral("H");
    d.flLoteDesmSemana = rgSemanaLote->ItemIndex() == 1 ? QStringLiteral("D") : QStringLiteral("P");
    d.flLoteDesmTipo = rgTipoFormatacao->ItemIndex() == 1 ? QStringLiteral("A") : QStringLiteral("S");
    d.flLoteDesmAno = rgCasasDecimaisAno->ItemIndex() == 0 ? 1 : rgCasasDecimaisAno->ItemIndex() == 2 ? 4 : 2;
    GravaIdentificacaoAnimais(*c, ContextoGranja, d);
    return 1;
}
