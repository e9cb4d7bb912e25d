// "Dados da Granja": the calendar and week numbering page and the validation intervals page.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/widgets/CombosPeriodo.h"
#include "registrations/TfmrInfoGranja.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

namespace {

// Builds, fills and saves the calendar page and the validation intervals page. The widgets are
// created once, the loader copies the settings of ContextoGranja into them, and further calls
// follow when a page is shown or has to be saved. Calendar answers take effect at once: a handler
// changes ContextoGranja, saves it and redraws the simulation, after refilling the week table if a
// week rule changed. Limits stay in the fields until another phase is chosen or the page is saved.
// m_configurandoCalendario separates changes made by code from the user's; m_faseIntervalo, zero
// when no phase is open, tells whose rows the fields hold.
TvdLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y) {
    auto* l = new TvdLabel(texto, pai);
    l->setObjectName(nome);
    l->move(x, y);
    l->adjustSize();
    return l;
}


}  // namespace

// Creates the widgets of both pages and connects their handlers, without reading a setting. Labels
// made with empty text are filled when their page is shown, and the choices are set by
// carregaPaginasConfiguracao.
void TfmrInfoGranja::criaPaginasConfiguracao() {
    // ---- calendar ----
    tabCalendario = new QWidget;
    tabCalendario->setObjectName(QStringLiteral("tabCalendario"));
    vdPageControl1->addTab(tabCalendario, tabCalendario->objectName());
    raCalendario = new TvdRadioGroup(tabCalendario);
    raCalendario->setObjectName(QStringLiteral("raCalendario"));
    raCalendario->SetCaption(QStringLiteral(" Que tipo de &calendário você utiliza? "));
    raCalendario->SetColumns(2);
    raCalendario->setGeometry(8, 1, 600, 50);
    // The flag is tested when the click arrives, not here. Without it, setting the choice while
    // loading could be taken as an answer and saved.
    raCalendario->OnClick = [this] {
        if (!m_configurandoCalendario) raCalendarioClick();
    };
    gbInicioSemana = new TGroupBox(QStringLiteral(" Defina o dia da semana em que inicia as atividades da granja "), tabCalendario);
    gbInicioSemana->setObjectName(QStringLiteral("gbInicioSemana"));
    gbInicioSemana->setGeometry(8, 56, 600, 56);
    cbSemanaDe = new TvdComboBox(gbInicioSemana);
    cbSemanaDe->setObjectName(QStringLiteral("cbSemanaDe"));
    cbSemanaDe->setGeometry(50, 22, 150, 22);
    auto* lbDe = rotulo(gbInicioSemana, QStringLiteral("lbSemanaDe"), QStringLiteral("&De"), 16, 25);
    lbDe->setBuddy(cbSemanaDe);
    rotulo(gbInicioSemana, QStringLiteral("lbSemanaAte"), QStringLiteral("Até"), 230, 25);
    cbSemanaAte = new TvdComboBox(gbInicioSemana);
    cbSemanaAte->setObjectName(QStringLiteral("cbSemanaAte"));
    cbSemanaAte->setGeometry(262, 22, 150, 22);
    // Disabled because the last day follows from the first: cbSemanaDeChange sets it, so the two
    // combos can't contradict each other.
    cbSemanaAte->setEnabled(false);
    // currentIndexChanged is also emitted when code fills the combo or moves its index, so the
    // flag is what keeps loading from saving and rebuilding the weeks.
    connect(cbSemanaDe, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_configurandoCalendario) cbSemanaDeChange();
    });

    gbPrimeiraSemana = new TGroupBox(QStringLiteral("Considerar a primeira semana do ano "), tabCalendario);
    gbPrimeiraSemana->setObjectName(QStringLiteral("gbPrimeiraSemana"));
    gbPrimeiraSemana->setGeometry(8, 117, 600, 192);
    rbPrimeiroDia = new TvdRadioButton(QStringLiteral("Com o primeiro dia:"), gbPrimeiraSemana);
    rbPrimeiroDia->setObjectName(QStringLiteral("rbPrimeiroDia"));
    rbPrimeiroDia->setGeometry(12, 20, 220, 20);
    lbPrimeiroDia = rotulo(gbPrimeiraSemana, QStringLiteral("lbPrimeiroDia"), {}, 32, 40);
    lbPrimeiroDiaExemplo = rotulo(gbPrimeiraSemana, QStringLiteral("lbPrimeiroDiaExemplo"), {}, 32, 70);
    rbPrimeiraSemana = new TvdRadioButton(QStringLiteral("Com a semana completa: "), gbPrimeiraSemana);
    rbPrimeiraSemana->setObjectName(QStringLiteral("rbPrimeiraSemana"));
    rbPrimeiraSemana->setGeometry(12, 104, 220, 20);
    lbPrimeiraSemana = rotulo(gbPrimeiraSemana, QStringLiteral("lbPrimeiraSemana"), {}, 32, 124);
    lbPrimeiraSemanaExemplo = rotulo(gbPrimeiraSemana, QStringLiteral("lbPrimeiraSemanaExemplo"), {}, 32, 154);
    // These labels have no text yet, so the size rotulo gave them is useless. They get a fixed box
    // of 560 by 30 with word wrap, which the texts set in tabCalendarioShow must fit.
    for (TvdLabel* l : {lbPrimeiroDia, lbPrimeiroDiaExemplo, lbPrimeiraSemana, lbPrimeiraSemanaExemplo}) {
        l->setWordWrap(true);
        l->resize(560, 30);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    // A switch between the two buttons emits toggled twice, once for the button going off and once
    // for the one going on. Testing marcado lets the handler run once per switch; it serves both
    // buttons, as it reads which one is checked.
    for (TvdRadioButton* rb : {rbPrimeiroDia, rbPrimeiraSemana})
        connect(rb, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado && !m_configurandoCalendario) rbPrimeiroDiaClick();
        });

    gbSimulacao = new TGroupBox(QStringLiteral("Simulação "), tabCalendario);
    gbSimulacao->setObjectName(QStringLiteral("gbSimulacao"));
    gbSimulacao->setGeometry(8, 314, 600, 92);
    lbSimPrimeira = rotulo(gbSimulacao, QStringLiteral("lbSimPrimeira"), QStringLiteral("Primeira semana (1):"), 16, 22);
    stSimPrimeira = rotulo(gbSimulacao, QStringLiteral("stSimPrimeira"), {}, 200, 22);
    lbSimAtual = rotulo(gbSimulacao, QStringLiteral("lbSimAtual"), {}, 16, 44);
    stSimAtual = rotulo(gbSimulacao, QStringLiteral("stSimAtual"), {}, 200, 44);
    lbSimUltima = rotulo(gbSimulacao, QStringLiteral("lbSimUltima"), {}, 16, 66);
    stSimUltima = rotulo(gbSimulacao, QStringLiteral("stSimUltima"), {}, 200, 66);

    // ---- validation intervals ----
    tabConfigIntervalos = new QWidget;
    tabConfigIntervalos->setObjectName(QStringLiteral("tabConfigIntervalos"));
    vdPageControl1->addTab(tabConfigIntervalos, tabConfigIntervalos->objectName());
    pnBotoesFases = new TvdPanelBar(tabConfigIntervalos);
    pnBotoesFases->setObjectName(QStringLiteral("pnBotoesFases"));
    pnBotoesFases->setGeometry(8, 4, 640, 44);
    const char* nomes[6] = {"bitReproducao", "bitMaternidade", "bitPreCreche", "bitCreche", "bitRecria", "bitTerminacao"};
    const char* captions[6] = {"Reprodução", "Maternidade", "Pré-Creche", "Creche", "Recria", "Terminação"};
    // The tag is the index plus one, so "Reprodução" gets 1 and "Terminação" 6. Zero stays free to
    // mean that no phase is open in m_faseIntervalo. The order must match the flags array in
    // tabConfigIntervalosShow.
    for (int i = 0; i < 6; ++i) {
        auto* b = new TvdBitBtn(pnBotoesFases);
        b->setObjectName(QString::fromLatin1(nomes[i]));
        b->setText(QString::fromUtf8(captions[i]));
        b->SetTag(i + 1);
        b->resize(100, 36);
        b->vdTabSheet = nullptr;
        b->OnClick = [this, b] { BotoesFasesClick(b); };
        btFasesIntervalo[i] = b;
    }
    gbIntervalos = new TGroupBox(QStringLiteral(" Configure aqui os valores mínimos e máximos permitidos nas operações de manejo "),
                                 tabConfigIntervalos);
    gbIntervalos->setObjectName(QStringLiteral("gbIntervalos"));
    gbIntervalos->setGeometry(8, 54, 640, 229);
    rotulo(gbIntervalos, QStringLiteral("lbMinimoPermitido"), QStringLiteral("Mínimo permitido"), 300, 18);
    rotulo(gbIntervalos, QStringLiteral("lbMaximoPermitido"), QStringLiteral("Máximo permitido"), 420, 18);
    // Seven rows are built once and reused by all phases; carregaLinhasIntervalo hides the spare
    // ones. With a step of 26 the first row is at 40 and the seventh at 196, ending at 217 inside
    // the box of 229.
    for (int i = 0; i < 7; ++i) {
        const int y = 40 + i * 26;
        stIntervalo[i] = rotulo(gbIntervalos, QStringLiteral("st%1").arg(i + 1), {}, 16, y + 3);
        // Captures y by value and makes one field of the row. Three characters without decimals
        // keep a typed limit at 999 or less.
        auto novo = [this, y](const QString& nome, int x) {
            auto* e = new TvdMoney(gbIntervalos);
            e->setObjectName(nome);
            e->SetvdDecimals(0);
            e->SetMaxLength(3);
            e->setGeometry(x, y, 80, 21);
            return e;
        };
        vlMin[i] = novo(QStringLiteral("vlMin%1").arg(i + 1), 300);
        rotulo(gbIntervalos, QStringLiteral("lbTraco%1").arg(i + 1), QStringLiteral("-"), 395, y + 3);
        vlMax[i] = novo(QStringLiteral("vlMax%1").arg(i + 1), 420);
        lbUnidadeIntervalo[i] = rotulo(gbIntervalos, QStringLiteral("lbUnidade%1").arg(i + 1), {}, 510, y + 3);
        // The handlers take row numbers that start at 1, while the arrays start at 0.
        vlMax[i]->OnExit = [this, i](QObject*) { vlMaxExit(i + 1); };
        // The first four rows have no range to check, as ValidaMinimoMaximos accepts them at once,
        // so their minimum field needs no handler.
        if (i >= 4) vlMin[i]->OnExit = [this, i](QObject*) { ValidaMinimoMaximos(i + 1); };
    }
    btVoltarIndicesPadrao = new TvdBitBtn(tabConfigIntervalos);
    btVoltarIndicesPadrao->setObjectName(QStringLiteral("btVoltarIndicesPadrao"));
    btVoltarIndicesPadrao->setText(QStringLiteral("Padrão"));
    btVoltarIndicesPadrao->setGeometry(8, 292, 80, 26);
    btVoltarIndicesPadrao->OnClick = [this] { btVoltarIndicesPadraoClick(); };
    lbVoltarIndicesPadrao =
        rotulo(tabConfigIntervalos, QStringLiteral("lbVoltarIndicesPadrao"),
               QStringLiteral("<a href=\"#\">Voltar os valores padrão Vandorel em todos os índices técnicos</a>"), 96, 297);
    lbVoltarIndicesPadrao->setTextFormat(Qt::RichText);
    // Measured again now that the text is set to be shown as rich text, so the size fits the
    // visible words and not the tag.
    lbVoltarIndicesPadrao->adjustSize();
    connect(lbVoltarIndicesPadrao, &QLabel::linkActivated, this, [this] { btVoltarIndicesPadraoClick(); });
}

// Puts the saved calendar settings on the page. The option lists are prepared first, because an
// index can be set only on a list that has its items.
void TfmrInfoGranja::carregaPaginasConfiguracao() {
    PreparaCalendario();
    PreparaDiasSemana();
    const TGlobaisGranja& g = ContextoGranja;
    // Must come after the two calls above: each of them ends by clearing the flag, so setting it
    // earlier would leave the assignments below unguarded.
    m_configurandoCalendario = true;
    // "G" selects the first option and any other code the second, which raCalendarioClick saves as
    // "S". Likewise, a week flag other than "1" checks the complete-week button.
    raCalendario->SetItemIndex(g.flCalendario == QLatin1String("G") ? 0 : 1);
    (g.Flag(QStringLiteral("flSemana1Ano")) == QLatin1String("1") ? rbPrimeiroDia : rbPrimeiraSemana)->setChecked(true);
    // Converts the saved start code to a combo index; cbSemanaDeChange makes the opposite
    // conversion with InicioSemanaDoDia. The end day is computed again and not read from a
    // setting.
    const int de = DiaDoInicioSemana(g.Flag(QStringLiteral("flInicioSemana")));
    cbSemanaDe->setCurrentIndex(de);
    cbSemanaAte->setCurrentIndex(DiaFimSemana(de));
    m_configurandoCalendario = false;
}

// Refreshes a page when its item is opened. The tests are independent, not a chain. Management and
// identification are recognised by the current page's name, since several items share tabManejo
// and tabManejoShow itself looks at the item.
void TfmrInfoGranja::mostraPaginaConfiguracao(int grupo, int id) {
    if (grupo == GrupoInfoGranja::ConfiguracoesSistema && id == 7) tabCalendarioShow();
    if (grupo == GrupoInfoGranja::ConfiguracoesGranja && id == 5) tabConfigIntervalosShow();
    // Ids 31 to 36 become page numbers 0 to 5, so item 33 opens page 2.
    if (grupo == GrupoInfoGranja::Metas && id >= 31 && id <= 36) MostraPaginaMeta(id - 31);
    if (grupo == GrupoInfoGranja::ConfiguracoesGranja && PaginaAtual() == QLatin1String("tabManejo")) tabManejoShow();
    if (grupo == GrupoInfoGranja::ConfiguracoesGranja && PaginaAtual() == QLatin1String("tabIDAnimais")) tabIDAnimaisShow();
}

// Saves the page named, and returns true whatever was done. The calendar page has no branch here
// because its handlers save at each change.
bool TfmrInfoGranja::gravaPaginaConfiguracao(const QString& pagina) {
    if (pagina == QLatin1String("tabConfigIntervalos")) gbIntervalosExit();
    // A negative number means that the name is not one of a goal page.
    if (const int p = paginaMetaDe(pagina); p >= 0) GravaPaginaMeta(p);
    if (pagina == QLatin1String("tabCores")) tabCoresExit();
    if (pagina == QLatin1String("tabManejo")) tabManejoExit();
    if (pagina == QLatin1String("tabIDAnimais")) PreparaIdentificacaoAnimais();
    return true;
}

// ---- calendar ----------------------------------------------------------------------------------

void TfmrInfoGranja::PreparaCalendario() {
    // A valid HojeCalendario replaces the system date, here and in the simulation, so the whole
    // page works from the same day.
    const QDate hoje = HojeCalendario.isValid() ? HojeCalendario : QDate::currentDate();
    // Drops the first two digits of the running date and keeps the next three: a number such as
    // 12345 would be shown as 345.
    const QString corrido = QString::number(DateToDataCorrida(hoje)).mid(2, 3);
    m_configurandoCalendario = true;
    // The choice is read before the items are replaced and put back after, so rebuilding the texts
    // with today's date doesn't lose it.
    const int atual = raCalendario->ItemIndex();
    raCalendario->SetItems({Traduz(QStringLiteral("Gregoriano")) + QStringLiteral("    --> ") + hoje.toString(QStringLiteral("dd/MM/yy")),
                            Traduz(QStringLiteral("Corrido")) + QStringLiteral("    --> ") + corrido});
    raCalendario->SetItemIndex(atual);
    m_configurandoCalendario = false;
}

void TfmrInfoGranja::PreparaDiasSemana() {
    // Adding the first item to an empty combo selects it and emits currentIndexChanged, which
    // would save a start day the user didn't choose.
    m_configurandoCalendario = true;
    PreencheDiasSemana(cbSemanaDe);
    PreencheDiasSemana(cbSemanaAte);
    m_configurandoCalendario = false;
}

// Stacks the four boxes with gaps of 5, from their present heights. With the heights given at
// creation, 50, 56, 192 and 92, they land at 1, 56, 117 and 314. The explanatory texts are set
// again each time, then the simulation is read anew.
void TfmrInfoGranja::tabCalendarioShow() {
    int y = 1;
    for (QWidget* w : {static_cast<QWidget*>(raCalendario), static_cast<QWidget*>(gbInicioSemana),
                       static_cast<QWidget*>(gbPrimeiraSemana), static_cast<QWidget*>(gbSimulacao)}) {
        w->move(w->x(), y);
        y += w->height() + 5;
    }
    lbPrimeiroDia->setText(Traduz(QStringLiteral(
        "a primeira semana é aquela onde há o dia 01/01 e ela começa no dia de início das atividades da granja.")));
    // If 01/01 is a Sunday, the Thursday before it is 29/12, so the week holding 01/01 runs from
    // 29/12 to 04/01. The first week lying wholly in the year starts on the next Thursday, 05/01,
    // as the other example says.
    lbPrimeiroDiaExemplo->setText(Traduz(QStringLiteral(
        "(Exemplo: se o dia 01/01 é um domingo e as atividades da granja iniciam na quinta-feira, a semana 1 será do dia 29/12 a 04/01)")));
    lbPrimeiraSemana->setText(Traduz(QStringLiteral(
        "todos os dias da primeira semana estão no ano vigente, considerando que ela começa no dia de início das atividades da granja.")));
    lbPrimeiraSemanaExemplo->setText(Traduz(QStringLiteral(
        "(Exemplo: se o dia 01/01 é um domingo e as atividades da granja iniciam na quinta-feira, a semana 1 será do dia 05/01 a 11/1)")));
    AtualizaSimulacaoCalendario();
}

// The method hides the free function of the same name, so the :: is needed to reach it. Without a
// connection nothing is stored, though the change stays in ContextoGranja.
void TfmrInfoGranja::GravaCalendario() {
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) ::GravaCalendario(*c, ContextoGranja);
}

void TfmrInfoGranja::raCalendarioClick() {
    ContextoGranja.flCalendario = raCalendario->ItemIndex() == 0 ? QStringLiteral("G") : QStringLiteral("S");
    // at(0) is valid here because the line above has just stored a code of one letter.
    vdAplicacao.SetTipoCalendario(ContextoGranja.flCalendario.at(0));
    GravaCalendario();
    AtualizaSimulacaoCalendario();
}

// Runs for either button of the first-week rule. The new flag goes into ContextoGranja before the
// save, then the weeks are refilled, the simulation is redrawn and the groups are refilled, with
// the progress window moving on after each stage.
void TfmrInfoGranja::rbPrimeiroDiaClick() {
    ContextoGranja.DefineFlag(QStringLiteral("flSemana1Ano"), rbPrimeiroDia->isChecked() ? QStringLiteral("1") : QStringLiteral("D"));
    TCursorEspera cursor;
    TJanelaAguarde progresso(this, QStringLiteral("AGUARDE"), 5);
    int passo = 0;
    // Called five times, matching the five steps given to the window. The calls stand outside the
    // connection tests, so the bar reaches its end without a database too.
    auto avanca = [&] { progresso.Posicao(++passo); };
    GravaCalendario();
    avanca();
    TvdConnection* c = vdAplicacao.GetADOConnection();
    if (c) {
        TvdQuery q(c);
        // A blank start of week falls back to "1", so the week table is still filled for a farm
        // that never chose a day.
        QString inicio = ContextoGranja.Flag(QStringLiteral("flInicioSemana")).trimmed();
        mrSQLFirebird.PreencheDatasSemanas(q, inicio.isEmpty() ? QStringLiteral("1") : inicio);
    }
    avanca();
    AtualizaSimulacaoCalendario();
    avanca();
    if (c) {
        TvdQuery q(c);
        mrSQLFirebird.PreencheDatasGrupos(q);
    }
    avanca();
    avanca();
}

void TfmrInfoGranja::cbSemanaDeChange() {
    // An index of -1, meaning no selection, counts as the first day.
    const int de = qMax(0, cbSemanaDe->currentIndex());
    m_configurandoCalendario = true;
    cbSemanaAte->setCurrentIndex(DiaFimSemana(de));
    m_configurandoCalendario = false;
    // The new start must be in ContextoGranja first, as both the save and the rebuilding of the
    // weeks are given that object. The simulation comes last and shows the new weeks.
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), InicioSemanaDoDia(de));
    GravaCalendario();
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) ReconstroiSemanas(*c, ContextoGranja);
    AtualizaSimulacaoCalendario();
}

// Reads the first, current and last week and writes them on the labels. Without a connection the
// structure stays as created, and weeks without a valid first day are shown blank.
void TfmrInfoGranja::AtualizaSimulacaoCalendario() {
    const QDate hoje = HojeCalendario.isValid() ? HojeCalendario : QDate::currentDate();
    TSimulacaoCalendario s;
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) {
        bool lida = false;
        // A failure here is treated like an empty result: both leave lida false and lead to the
        // rebuild below. The second read is outside the try, so an exception there reaches the
        // caller.
        try {
            s = SimulaCalendario(*c, hoje);
            lida = s.primeira.primeiro.isValid();
        } catch (const std::exception&) {
        }
        if (!lida) {
            // The week table of this run is not built yet: build it as the week settings say.
            ReconstroiSemanas(*c, ContextoGranja);
            s = SimulaCalendario(*c, hoje);
        }
    }
    auto periodo = [](const TPeriodoSemana& p) {
        if (!p.primeiro.isValid()) return QString();
        return FormataDataCalendario(true, p.primeiro) + QStringLiteral(" a ") + FormataDataCalendario(true, p.ultimo);
    };
    stSimPrimeira->setText(periodo(s.primeira));
    lbSimAtual->setText(Traduz(QStringLiteral("Semana atual")) + QStringLiteral(" (") + QString::number(s.atual.semana) + QStringLiteral("):"));
    stSimAtual->setText(periodo(s.atual));
    // Only week number 53 gives the label (53); any other value, including that of a simulation
    // that was not read, gives (52).
    lbSimUltima->setText(Traduz(QStringLiteral("Última Semana")) + (s.ultima.semana == 53 ? QStringLiteral(" (53):") : QStringLiteral(" (52):")));
    stSimUltima->setText(periodo(s.ultima));
    for (TvdLabel* l : {stSimPrimeira, lbSimAtual, stSimAtual, lbSimUltima, stSimUltima}) l->adjustSize();
}

// ---- validation intervals -----------------------------------------------------------------------

void TfmrInfoGranja::tabConfigIntervalosShow() {
    const TGlobaisGranja& g = ContextoGranja;
    // The order must be that of btFasesIntervalo, because flag i decides whether button i is
    // shown.
    const QString* flags[6] = {&g.flReproducao, &g.flMaternidade, &g.flPreCreche, &g.flCreche, &g.flRecria, &g.flTerminacao};
    for (int i = 0; i < 6; ++i) btFasesIntervalo[i]->setVisible(g.Tem(*flags[i]));
    pnBotoesFases->OrganizaBotoes();
    // Zero makes the click below load rows without first saving the fields, which may still hold
    // those of an earlier visit. If no phase is in use, none is opened.
    m_faseIntervalo = 0;
    for (TvdBitBtn* b : btFasesIntervalo)
        if (!b->isHidden()) {
            BotoesFasesClick(b);
            break;
        }
}

void TfmrInfoGranja::BotoesFasesClick(TvdBitBtn* botao) {
    // Leaving the box for another phase saves the rows shown.
    if (m_faseIntervalo != 0 && botao->Tag() != m_faseIntervalo) gbIntervalosExit();
    // From here the fields change owner. The save above had to come first, since gbIntervalosExit
    // pairs the fields with the row list that carregaLinhasIntervalo is about to replace.
    pnBotoesFases->BotaoRecebeuFoco(botao);
    m_faseIntervalo = botao->Tag();
    m_contextoReproducao = m_faseIntervalo == FaseIntervalo::Reproducao ? 1 : -1;
    carregaLinhasIntervalo();
}

// Fits the seven prepared rows to the open phase: asks for its row list, resizes the box, moves
// the button and link under it, then fills the rows in use and hides the others. The list must not
// exceed seven rows.
void TfmrInfoGranja::carregaLinhasIntervalo() {
    const QString sps = ContextoGranja.flSPS;
    m_linhasIntervalo = LinhasIntervalo(m_faseIntervalo, sps, ContextoGranja.TermoMarra());
    gbIntervalos->resize(gbIntervalos->width(), AlturaCaixaIntervalos(m_faseIntervalo, sps));
    // For a box at 54 with a height of 229, the button goes to 291 and the link to 296.
    const int abaixo = gbIntervalos->y() + gbIntervalos->height() + 8;
    btVoltarIndicesPadrao->move(btVoltarIndicesPadrao->x(), abaixo);
    lbVoltarIndicesPadrao->move(lbVoltarIndicesPadrao->x(), abaixo + 5);
    TvdConnection* c = vdAplicacao.GetADOConnection();
    for (int i = 0; i < 7; ++i) {
        const bool visivel = i < m_linhasIntervalo.size();
        for (QWidget* w : {static_cast<QWidget*>(stIntervalo[i]), static_cast<QWidget*>(vlMin[i]), static_cast<QWidget*>(vlMax[i]),
                           static_cast<QWidget*>(lbUnidadeIntervalo[i])})
            w->setVisible(visivel);
        if (QWidget* traco = gbIntervalos->findChild<QWidget*>(QStringLiteral("lbTraco%1").arg(i + 1))) traco->setVisible(visivel);
        // Cleared for hidden rows too, so a code left by the reproduction phase can't make
        // ValidaMinimoMaximos find a range for another row.
        vlMin[i]->setProperty("Tag", 0);
        if (!visivel) continue;
        const TLinhaIntervalo& l = m_linhasIntervalo[i];
        stIntervalo[i]->setText(Traduz(l.caption));
        stIntervalo[i]->setBuddy(vlMin[i]);
        stIntervalo[i]->adjustSize();
        lbUnidadeIntervalo[i]->setText(Traduz(l.unidade));
        lbUnidadeIntervalo[i]->adjustSize();
        // Zeros go in first, so a row with no stored limit, or read without a connection, doesn't
        // keep the numbers of the phase shown before.
        vlMin[i]->SetValor(0);
        vlMax[i]->SetValor(0);
        if (!c) continue;
        if (const auto lim = LeLimiteValidacao(*c, l.codigoLido)) {
            vlMin[i]->SetValor(lim->minimo);
            vlMax[i]->SetValor(lim->maximo);
        }
        // Only reproduction rows carry their code in the field; ValidaMinimoMaximos uses it to
        // find the permitted range.
        if (m_faseIntervalo == FaseIntervalo::Reproducao) {
            vlMin[i]->setProperty("Tag", l.codigoLido);
            vlMax[i]->setProperty("Tag", l.codigoLido);
        }
    }
}

void TfmrInfoGranja::gbIntervalosExit() {
    TvdConnection* c = vdAplicacao.GetADOConnection();
    // An empty row list means that no phase has been loaded, so the fields hold nothing to save.
    if (!c || m_linhasIntervalo.isEmpty()) return;
    QList<TLimiteValidacao> limites;
    // Limit i belongs to row i of m_linhasIntervalo, and the two lists go to the save together, so
    // the order must be kept.
    for (int i = 0; i < m_linhasIntervalo.size(); ++i) limites.append({vlMin[i]->GetValor(), vlMax[i]->GetValor()});
    ::GravaIntervalos(*c, m_linhasIntervalo, limites);
}

// Shows the message of the free function, where an empty text means accepted. On refusal the
// maximum takes the value of the minimum: if 10 and 5 are refused, the maximum becomes 10.
bool TfmrInfoGranja::ValidaMaximoMinimo(TvdMoney* minimo, TvdMoney* maximo, const QString& caption) {
    const QString msg = ::ValidaMaximoMinimo(minimo->GetValor(), maximo->GetValor(), caption);
    if (msg.isEmpty()) return true;
    MensagemErro(msg);
    maximo->SetValor(minimo->GetValor());
    // The check runs while the focus is leaving the field, so the focus is given back only once
    // the event loop is reached. Passing maximo as context cancels the call if the field is
    // destroyed first.
    QTimer::singleShot(0, maximo, [maximo] { maximo->setFocus(); });
    return false;
}

// Compares the goal with the limits of the second reproduction row, whose caption it takes from
// stIntervalo[1]. A refusal leaves the numbers alone and selects the maximum, ready to be typed
// again.
bool TfmrInfoGranja::ValidaMetaIndiceTecnico(double meta, TvdMoney* minimo, TvdMoney* maximo) {
    const QString marra = ContextoGranja.TermoMarra().toLower();
    const QString msg = ::ValidaMetaIndiceTecnico(meta, minimo->GetValor(), maximo->GetValor(), Traduz(stIntervalo[1]->text()),
                                                  Traduz(QStringLiteral("Idade de seleção de ")) + marra);
    if (msg.isEmpty()) return true;
    MensagemErro(msg);
    QTimer::singleShot(0, maximo, [maximo] {
        maximo->setFocus();
        maximo->selectAll();
    });
    return false;
}

// Checks a row when its maximum is left; linha counts from 1, and a row outside the loaded list is
// accepted. Row 2 of reproduction is tested first against the selection-age goal, and a refusal
// there ends the check, so no second message follows.
bool TfmrInfoGranja::vlMaxExit(int linha) {
    const int i = linha - 1;
    if (i < 0 || i >= m_linhasIntervalo.size()) return true;
    if (linha == 2 && m_contextoReproducao == 1 && m_faseIntervalo == FaseIntervalo::Reproducao &&
        !ValidaMetaIndiceTecnico(ContextoGranja.Meta(QStringLiteral("IdadeSelecaoLeitoa_R")), vlMin[i], vlMax[i]))
        return false;
    if (linha >= 5) ValidaMinimoMaximos(linha);  // the range only warns
    return ValidaMaximoMinimo(vlMin[i], vlMax[i], m_linhasIntervalo[i].caption);
}

// Tests both limits of a reproduction row against the range for its code. Row 5 gives i = 4 and is
// tested; row 4 gives 3 and is accepted unseen, as is a row whose code has no range.
bool TfmrInfoGranja::ValidaMinimoMaximos(int linha) {
    const int i = linha - 1;
    if (m_faseIntervalo != FaseIntervalo::Reproducao || i < 4 || i >= m_linhasIntervalo.size()) return true;
    const auto faixa = FaixaIntervaloReproducao(vlMin[i]->property("Tag").toInt());
    if (!faixa) return true;
    // The minimum is tested before the maximum, and the first refusal ends the loop, so there is
    // one message and one field to receive the focus.
    for (TvdMoney* e : {vlMin[i], vlMax[i]}) {
        const QString msg = ::ValidaFaixaMeta(e->GetValor(), faixa->nome, faixa->tipo, faixa->minimo, faixa->maximo);
        if (msg.isEmpty()) continue;
        MensagemErro(msg);
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return false;
    }
    return true;
}

void TfmrInfoGranja::btVoltarIndicesPadraoClick() {
    QWidget* primeiro = nullptr;
    // isHidden looks at the button's own state, so the first phase in use is found even if the
    // page itself isn't on screen.
    for (TvdBitBtn* b : btFasesIntervalo)
        if (!b->isHidden()) {
            primeiro = b;
            break;
        }
    if (::MensagemConfirmacao(Traduz(kMsgRestauraIndices)) != 6) {  // 6: "Sim"
        if (primeiro) primeiro->setFocus();
        return;
    }
    if (TvdConnection* c = vdAplicacao.GetADOConnection()) RestauraLimitesPadrao(*c);
    // The rows shown are read again, not saved over the restored values.
    m_faseIntervalo = 0;
    // Reopens the first phase in use, whichever was open before. With no such button the cast
    // gives null and nothing is loaded.
    if (auto* b = qobject_cast<TvdBitBtn*>(primeiro)) BotoesFasesClick(b);
}
