/*
 * Runs the herd's daily entries screen: a phase button fills the item tree, and the chosen item
 * decides which grid, entry form, filter dialog and query are used. The event grids share the
 * single query qyDados, so just the list on screen (m_gradeAtual, or the base's sow grid when it
 * is null) may read rows from it. On each item AtualizaDados restores the buttons, colunasDoItem
 * sets the columns and ligaItem shows the grid through MostraGrid, which also fixes the period
 * (m_inicio, m_fim) the query then reads. Insert, edit and delete pass guards that throw
 * EAbortSilencioso to stop the click; PreparaFormCadastro then hands the row to the form and
 * AtualizaGrid finds it again on closing. A click on a column title narrows the same list to one
 * value through reabreLista.
 */
#include "events/hub/TfmrManejo.h"

#include "core/app/GlobaisGranja.h"
#include "events/hub/TfmrFiltroRelFichaLote.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/util/Excecoes.h"
#include "data/herd/FiltroManejo.h"
#include "data/herd/GuardaManejo.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "data/herd/mrCustomSQL.h"
#include "core/util/Cores.h"
#include "events/hub/ArvoreManejo.h"
#include "events/hub/GradesManejo.h"
#include "ui/forms/FiltroUmValor.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdSpeedButton.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/IFormEventoMatriz.h"
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/fmrMenu.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QLayout>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kHintFichaMatriz = QStringLiteral("Pressione esse botão para visualizar a ficha de uma matriz (ALT + F) ");
const QString kHintFichaLote = QStringLiteral("Pressione esse botão para visualizar a ficha de um lote (ALT + F) ");

// Tells whether a flag is found inside the given set of letters. The empty test is needed because
// contains of an empty string is true, so an unset flag would otherwise match any set. The search
// is for a substring: "H" is in "DHU", and so would be "DH", which is why it suits one-letter
// flags.
bool EhUmDe(const QString& valor, const char* letras) { return !valor.isEmpty() && QString::fromLatin1(letras).contains(valor); }

}  // namespace

// Builds in an order the later steps depend on: the grids before configuraGrades, which searches
// for them among the children, and the small buttons before the handlers that are attached to
// them. The click handlers set by the base are copied first and then wrapped, so its own checks
// still run.
TfmrManejo::TfmrManejo(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fmrManejo"));
    setWindowTitle(QStringLiteral("Lançamentos"));
    resize(1100, 640);
    qyDadosMatriz = new TvdQuery(vdAplicacao.GetADOConnection(), this);

    Botao1->setText(QStringLiteral("Plantel"));
    // The tag of a phase button is the phase number that FaseSelecionada returns and the tree, the
    // queries and the guards branch on. No button has tag 8, so BotaoFase(8) gives null. Changing
    // a tag here changes the meaning of the button throughout the screen.
    Botao1->SetTag(0);
    Botao1->vdTabSheet = nullptr;  // the tree, not the button, chooses the page
    Botao1->resize(100, 36);
    btReproducao = novoBotaoFase(QStringLiteral("btReproducao"), QStringLiteral("Reprodução"), 1);
    btMaternidade = novoBotaoFase(QStringLiteral("btMaternidade"), QStringLiteral("Maternidade"), 2);
    btPreCreche = novoBotaoFase(QStringLiteral("btPreCreche"), QStringLiteral("Pré-Creche"), 3);
    btCreche = novoBotaoFase(QStringLiteral("btCreche"), QStringLiteral("Creche"), 4);
    btRecria = novoBotaoFase(QStringLiteral("btRecria"), QStringLiteral("Recria"), 5);
    btTerminacao = novoBotaoFase(QStringLiteral("btTerminacao"), QStringLiteral("Terminação"), 6);
    btLeitoesDesc = novoBotaoFase(QStringLiteral("btLeitoesDesc"), QStringLiteral("Leitões desclassificados"), 7);
    btLeitoesDesc->resize(150, 36);
    btHospitalUnico = novoBotaoFase(QStringLiteral("btHospitalUnico"), QStringLiteral("Hospital"), 9);

    // The first name of each pair is the page's object name and must equal the first "#" section
    // of the tree lines, as MostraItem finds the page by it. The second is the grid's name, by
    // which the column settings, the row colours, the column filters and reabreLista recognise it.
    gridReprodutor = novaGrade(QStringLiteral("tabMacho"), QStringLiteral("gridReprodutor"));
    gridReposicaoInterna = novaGrade(QStringLiteral("tabReposicao"), QStringLiteral("gridReposicaoInterna"));
    gridOcorrencia = novaGrade(QStringLiteral("tabOcorrencia"), QStringLiteral("gridOcorrencia"));
    gridVenda = novaGrade(QStringLiteral("tabVenda"), QStringLiteral("gridVenda"));
    gridInfoAdd = novaGrade(QStringLiteral("tabInfoAdd"), QStringLiteral("gridInfoAdd"));
    gridRacao = novaGrade(QStringLiteral("tabRacao"), QStringLiteral("gridRacao"));
    gridVacina = novaGrade(QStringLiteral("tabVacina"), QStringLiteral("gridVacina"));
    gridMaterialLote = novaGrade(QStringLiteral("tabMaterialLote"), QStringLiteral("gridMaterialLote"));
    gridCobertura = novaGrade(QStringLiteral("tabCobertura"), QStringLiteral("gridCobertura"));
    gridMovMatriz = novaGrade(QStringLiteral("tabMovMatriz"), QStringLiteral("gridMovMatriz"));
    gridParto = novaGrade(QStringLiteral("tabParto"), QStringLiteral("gridParto"));
    gridMovLeitao = novaGrade(QStringLiteral("tabMovLeitao"), QStringLiteral("gridMovLeitao"));
    gridMorteLeitao = novaGrade(QStringLiteral("tabMorteLeitao"), QStringLiteral("gridMorteLeitao"));
    gridDesmame = novaGrade(QStringLiteral("tabDesmame"), QStringLiteral("gridDesmame"));
    gridTransfFase = novaGrade(QStringLiteral("tabTransfFases"), QStringLiteral("gridTransfFase"));
    gridVendaLote = novaGrade(QStringLiteral("tabVendaLote"), QStringLiteral("gridVendaLote"));
    gridAcertoEstoque = novaGrade(QStringLiteral("tabAcertoEstoque"), QStringLiteral("gridAcertoEstoque"));
    gridCompraLote = novaGrade(QStringLiteral("tabCompraLote"), QStringLiteral("gridCompraLote"));
    gridTransfLote = novaGrade(QStringLiteral("tabTransfLotes"), QStringLiteral("gridTransfLote"));
    gridTransfSala = novaGrade(QStringLiteral("tabTransfSalas"), QStringLiteral("gridTransfSala"));
    gridMorteLote = novaGrade(QStringLiteral("tabMorteLote"), QStringLiteral("gridMorteLote"));
    gridRacaoLote = novaGrade(QStringLiteral("tabRacaoLote"), QStringLiteral("gridRacaoLote"));
    gridVacinaLote = novaGrade(QStringLiteral("tabVacinaLote"), QStringLiteral("gridVacinaLote"));
    gridMaeLeite = novaGrade(QStringLiteral("tabMaeLeite"), QStringLiteral("gridMaeLeite"));
    gridClassificacaoLote = novaGrade(QStringLiteral("tabClassificacaoLote"), QStringLiteral("gridClassificacaoLote"));

    configuraGrades();

    criaBotoesSecundarios();
    spVisualizar->OnClick = nullptr;  // the listing opens even on an empty list
    // Declassified and hospital piglets are included only while their lot holds some; the
    // refusal comes before the form is looked for.
    auto incluir = spIncluir->OnClick;
    // The base handler is captured by value, so the wrapper calls the old one and not itself. It
    // runs first and may stop the click; after it the lot check answers with a text, where empty
    // means allowed. The exception is what keeps the click from going on to open the form once the
    // message has been shown.
    spIncluir->OnClick = [this, incluir] {
        if (incluir) incluir();
        const QString recusa = VerificaInclusaoManejo(*qyDados->Connection(), ListEsq->vdItemID(), FaseSelecionada());
        if (recusa.isEmpty()) return;
        MensagemErro(recusa);
        throw EAbortSilencioso();
    };
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spFiltro, spVisualizar, spFicha, spLocalizacaoMatrizes,
                         spBoletimSanitario, spIncluirColetiva})
        GuardaDisponibilidade(b);
    // The guard runs after the empty-list check the base already does.
    auto editar = spEditar->OnClick;
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        if (!VerificaPermiteAlterarExcluir(QLatin1Char('A'))) throw EAbortSilencioso();
    };
    auto excluir = spExcluir->OnClick;
    // The guard is skipped when the button has no form name, as for the maternity stock adjustment
    // opened by a user who is not a super user: with no form there is nothing to protect, and the
    // user is spared a refusal message about the row.
    spExcluir->OnClick = [this, excluir] {
        if (excluir) excluir();
        if (!spExcluir->vdFormName().isEmpty() && !VerificaPermiteAlterarExcluir(QLatin1Char('E'))) throw EAbortSilencioso();
    };
    // The group location form gets the phase, the list's connection and its preparation as an
    // entry form that stays open for the next group; the list is read again afterwards.
    spLocalizacaoMatrizes->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, QLatin1Char('I')); };
    // The result of closing is ignored and mrOk passed in its place, so AtualizaGrid reads the
    // list again even if the user left the group form by cancelling after saving some groups.
    spLocalizacaoMatrizes->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int) { AtualizaGrid(s, f, mrOk); };
    // The collective piglet movement is an insertion of the piglet-movement list; closing it
    // leaves the list on the last movement it wrote.
    spIncluirColetiva->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, QLatin1Char('I')); };
    spIncluirColetiva->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int) { AtualizaGrid(s, f, mrOk); };
    // The listing gets the tree item, its title, the phase and the date caption by property
    // (its library is above the hub's).
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        // Other forms opened by this button are left alone, since the properties below are meant
        // for the listing. Here Fase is handed over as text, while the bulletin and the lot card
        // receive it as a number; keep the types apart when changing one of them.
        if (!f || f->objectName() != QLatin1String("fmrFiltroRelatorio")) return;
        QTreeWidgetItem* no = ListEsq->currentItem();
        f->setProperty("vdItemID", ListEsq->vdItemID());
        f->setProperty("Titulo", Traduz(QStringLiteral("Listagem")) + QStringLiteral(": ") + (no ? no->text(0).trimmed() : QString()));
        f->setProperty("Fase", QString::number(FaseSelecionada()));
        f->setProperty("CaptionData", m_captionData);
    };
    // The sanitary bulletin gets the phase, the row's load when it has a GTA and, for the
    // selection sales, the row's movement (its own library is above the hub's).
    spBoletimSanitario->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        if (!f) return;
        f->setProperty("Fase", FaseSelecionada());
        // the row of the list on screen (the sales' grids, not the sows' one underneath)
        const QString carga = ValorLinhaNaTela(QStringLiteral("cdCargaAnimal"));
        // The load is passed on just when the row has both a GTA and a load code. ValorLinhaNaTela
        // gives an empty text for a field the current list does not have, so lists without these
        // columns pass nothing instead of a zero.
        if (!ValorLinhaNaTela(QStringLiteral("GTA")).isEmpty() && !carga.isEmpty()) f->setProperty("cdCargaAnimal", carga.toInt());
        const QString movimento = ValorLinhaNaTela(QStringLiteral("cdMovAnimais"));
        if (QList<int>{1141, 1151, 1161, 1171}.contains(ListEsq->vdItemID()) && !movimento.isEmpty())
            f->setProperty("cdMovAnimais", movimento.toInt());
    };
    // The lot card gets the phase shown and the lot of the current row.
    spFicha->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        // Two different cards open from the same button. The lot card is known by its class; the
        // sow card is recognised by having a MatrizPreSelecionada property. The values have to be
        // set in this hook, after creation and before showing, because the lot card prepares its
        // lot list for the phase when it shows.
        if (auto* ficha = qobject_cast<TfmrFiltroRelFichaLote*>(f)) {
            ficha->Fase = FaseSelecionada();
            ficha->LotePreSelecionado = ValorLinhaNaTela(QStringLiteral("cdLote"));
        } else if (f && f->property("MatrizPreSelecionada").isValid()) {
            PreparaFichaMatriz(*f);
        }
    };
}

TfmrManejo::~TfmrManejo() = default;

TvdBitBtn* TfmrManejo::novoBotaoFase(const QString& nome, const QString& caption, int tag) {
    auto* b = new TvdBitBtn(pnBotoes);
    b->setObjectName(nome);
    b->setText(caption);
    b->SetTag(tag);
    b->resize(100, 36);
    return b;
}

// Makes one event grid inside its own page. The page is created without a parent and the tab
// control takes ownership of it in addTab; the grid lives inside the page. The lambda keeps the
// grid's pointer, so a title click reaches TituloClicado with the grid it came from.
TvdDBGrid* TfmrManejo::novaGrade(const QString& pagina, const QString& nome) {
    auto* folha = new QWidget;
    folha->setObjectName(pagina);
    auto* lay = new QVBoxLayout(folha);
    lay->setContentsMargins(0, 0, 0, 0);
    TvdDBGrid* g = NovaGradeDados(folha, nome);
    lay->addWidget(g);
    vdPageControl1->addTab(folha, pagina);
    LigaColunasGrade(g, [this, g](int i) { TituloClicado(g, i); });
    return g;
}

// Creates the small buttons hidden; AtualizaDados and ligaItem show the ones an item needs, and
// DispoeControles places them. spFicha gets no form name here because it depends on the phase,
// while the bulletin's form is the same for the sale items that show it.
void TfmrManejo::criaBotoesSecundarios() {
    auto novo = [this](QWidget* pai, const char* nome, const QString& caption) {
        auto* b = new TvdBitBtn(pai);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(caption);
        b->setFixedSize(22, 22);
        b->hide();
        return b;
    };
    spFicha = novo(vdPanel2, "spFicha", QStringLiteral("Fi"));
    spLocalizacaoMatrizes = novo(vdPanel2, "spLocalizacaoMatrizes", QStringLiteral("Lo"));
    spBoletimSanitario = novo(vdPanel1, "spBoletimSanitario", QStringLiteral("Bo"));
    spIncluirColetiva = novo(vdPanel1, "spIncluirColetiva", QStringLiteral("Co"));
    spBoletimSanitario->setToolTip(QStringLiteral("Boletim sanitário"));
    spBoletimSanitario->SetvdFormName(QStringLiteral("fmrFiltroRelBoletimSanitario"));
    spIncluirColetiva->setToolTip(QStringLiteral("Inclusão coletiva"));
    spLocalizacaoMatrizes->setToolTip(QStringLiteral("Localização de matrizes em grupo"));
    // A button of zero size that exists for its "&F" mnemonic, which makes Alt+F press it. It
    // passes the click on just while spFicha would be visible on this screen, so the shortcut does
    // nothing in phases without a card, such as 7 and 9.
    btFichaInvisivel = new TvdSpeedButton(vdPanel1);
    btFichaInvisivel->setObjectName(QStringLiteral("btFichaInvisivel"));
    btFichaInvisivel->setText(QStringLiteral("&F"));
    btFichaInvisivel->setFixedSize(0, 0);
    btFichaInvisivel->OnClick = [this] {
        if (spFicha->isVisibleTo(this)) spFicha->click();
    };
}

// ---- creation, layout and the phase buttons ----------------------------------------------------

void TfmrManejo::FormCreate() {
    TfvdFormCadGrid2ListBase2002::FormCreate();
    m_ultimoBotao = nullptr;
    m_captionData = QStringLiteral("Data");
    m_mostrado = false;
    const struct {
        TvdBitBtn* botao;
        const char* imagem;
    } imagens[] = {{Botao1, "PLANTEL"},          {btReproducao, "REPRODUCAO"}, {btMaternidade, "MATERNIDADE"},
                   {btPreCreche, "PRE_CRECHE"},  {btCreche, "CRECHE"},         {btRecria, "RECRIA"},
                   {btTerminacao, "TERMINACAO"}};
    for (const auto& i : imagens) {
        // The resting, hover and pressed pictures come from one name: "CRECHE" gives "CRECHE",
        // "CRECHE_OVER" and "CRECHE_DOWN". The two buttons after the loop are kept out of the
        // table because their resting picture carries an "_UP" suffix that this rule would not
        // produce.
        const QString n = QString::fromLatin1(i.imagem);
        CarregaBitmapsBotao(i.botao, n, n + QStringLiteral("_OVER"), n + QStringLiteral("_DOWN"));
    }
    CarregaBitmapsBotao(btLeitoesDesc, QStringLiteral("LEITOES_DESC_UP"), QStringLiteral("LEITOES_DESC_OVER"),
                        QStringLiteral("LEITOES_DESC_DOWN"));
    CarregaBitmapsBotao(btHospitalUnico, QStringLiteral("HOSPITAL_UP"), QStringLiteral("HOSPITAL_OVER"),
                        QStringLiteral("HOSPITAL_DOWN"));
    // the small buttons: the set's picture of their function instead of their letters
    CarregaFiguraBotao(spFicha, QStringLiteral("FICHA_MATRIZ"));
    CarregaFiguraBotao(spLocalizacaoMatrizes, QStringLiteral("ALTERNAR"));
    CarregaFiguraBotao(spIncluirColetiva, QStringLiteral("INCLUIR_ITENS"));
    CarregaFiguraBotao(spBoletimSanitario, QStringLiteral("BT_BOLETIM"));
    PeriodoPadrao();
}

void TfmrManejo::PosicionaTela() {
    // The width is set before the base places the controls, because the bulletin and collective
    // buttons are positioned from the left edge of this panel.
    vdPanel2->resize(190, vdPanel2->height());
    TfvdFormCadGrid2ListBase2002::PosicionaTela();
    btLeitoesDesc->SetvdCaptionAlignment(tvdcaBottom);
}

void TfmrManejo::DispoeControles() {
    TfvdFormCadGrid2ListBase2002::DispoeControles();
    // The layout can be asked for before criaBotoesSecundarios has run, and then there is nothing
    // of this class to place. The base's part has been done by that point, so leaving here is
    // enough.
    if (!spBoletimSanitario) return;
    spFicha->move(6 * 24, 0);
    spBoletimSanitario->move(vdPanel2->x() - 26, vdPanel2->y());
    // With x as the left edge of vdPanel2 and a width of 22, this button takes x-41 to x-19 and
    // the bulletin x-26 to x-4. The places overlap, so an item must not show both: ligaItem shows
    // the bulletin for sales and this one for item 32, after AtualizaDados has hidden the two.
    spIncluirColetiva->move(vdPanel2->x() - 19 - spIncluirColetiva->width(), vdPanel2->y());
}

// Centres the title on the panel and then shifts it 75 pixels to the right. With a panel of 900
// and a title of 200, the left edge is 450 - 100 + 75 = 425.
int TfmrManejo::PosicaoTitulo() { return vdPanel1->width() / 2 - lbTitulo->width() / 2 + 75; }

void TfmrManejo::TraduzTela() {
    // The caption is kept across the translation because it carries the Alt+F mnemonic; a
    // translated text could move the shortcut to another letter.
    const QString atalho = btFichaInvisivel->text();
    TfvdFormCadGrid2ListBase2002::TraduzTela();
    btFichaInvisivel->setText(atalho);  // Alt+F stays with the card
}

// The order matters: FormShow takes the first button here that is not hidden as its default, so
// Plantel wins when the farm has reproduction. A new phase button must be added to this list, or
// it can neither be preselected nor highlighted.
QList<TvdBitBtn*> TfmrManejo::BotoesFase() const {
    return {Botao1, btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao, btLeitoesDesc, btHospitalUnico};
}

TvdBitBtn* TfmrManejo::BotaoFase(int fase) const {
    for (TvdBitBtn* b : BotoesFase())
        if (b->Tag() == fase) return b;
    return nullptr;
}

// Gives -1 when no button is pressed. That value also passes tests such as fase <= 2, so code that
// must not run without a phase has to check the selection itself, as AtualizaDados does.
int TfmrManejo::FaseSelecionada() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    return b ? b->Tag() : -1;
}

// Shows the buttons of the phases the farm has; Plantel and Reprodução hang on the same flag. The
// margin is changed for a few farm layouts and otherwise keeps its value, and it has to be set
// before OrganizaBotoes, which arranges the buttons. FormShow depends on the visibility decided
// here.
void TfmrManejo::ConfiguraBotoesFase() {
    const TGlobaisGranja& g = ContextoGranja;
    Botao1->setVisible(g.Tem(g.flReproducao));
    btReproducao->setVisible(g.Tem(g.flReproducao));
    btMaternidade->setVisible(g.Tem(g.flMaternidade));
    btPreCreche->setVisible(g.Tem(g.flPreCreche));
    btCreche->setVisible(g.Tem(g.flCreche));
    btRecria->setVisible(g.Tem(g.flRecria));
    btTerminacao->setVisible(g.Tem(g.flTerminacao));
    btLeitoesDesc->setVisible(EhUmDe(g.flSPS, "DHU"));
    btHospitalUnico->setVisible(g.flHospital == QLatin1String("U"));
    btHospitalUnico->setText(g.TermoHospital().toUpper());
    if (g.flSPS == QLatin1String("C")) pnBotoes->vdMargin = 10;
    else if ((g.flSPS == QLatin1String("H") && g.flPreCreche == QLatin1String("N")) ||
             (g.flSPS == QLatin1String("T") && g.flRecria == QLatin1String("N")))
        pnBotoes->vdMargin = 100;
    pnBotoes->OrganizaBotoes();
}

void TfmrManejo::PressionaFase(TvdBitBtn* botao) {
    if (botao) SelecionaBotao(botao);
}

// Chooses the phase to open with. A remembered phase 4 presses Creche if the farm shows it, else
// the first visible button. With 0 remembered, the first is pressed only if no earlier button is
// still usable. Zero is also Plantel's tag, which fits because Plantel comes first in BotoesFase.
// m_mostrado is set at the end, so from then on CarregaItens records each change of phase.
void TfmrManejo::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    ConfiguraBotoesFase();
    TvdBitBtn* primeiro = nullptr;
    // isHidden is tested instead of isVisible because it reflects the button's own setting:
    // isVisible is false for a child while its window has not been shown yet, and then no button
    // would be found.
    for (TvdBitBtn* b : BotoesFase())
        if (!b->isHidden()) {
            primeiro = b;
            break;
        }
    TvdBitBtn* pressionar = nullptr;
    const int ultima = ContextoGranja.UltimaFaseManejo;
    if (ultima != 0) {
        TvdBitBtn* b = BotaoFase(ultima);
        pressionar = (b && !b->isHidden()) ? b : primeiro;
    } else if (!m_ultimoBotao || m_ultimoBotao->isHidden()) {
        pressionar = primeiro;
    }
    if (pressionar) PressionaFase(pressionar);
    TvdBitBtn* atual = pressionar ? pressionar : primeiro;
    ContextoGranja.UltimaFaseManejo = atual ? atual->Tag() : 0;
    m_mostrado = true;
}

// Remembers the pressed button so that showing the screen again need not press another one. Each
// button's style is written anew, which also clears the highlight of the one chosen before.
void TfmrManejo::pnBotoesvdOnChange() {
    TfvdFormCadGrid2ListBase2002::pnBotoesvdOnChange();
    m_ultimoBotao = pnBotoes->GetSelecionado();
    // Without its picture the chosen phase still stands out.
    for (TvdBitBtn* b : BotoesFase())
        b->setStyleSheet(b == m_ultimoBotao ? QStringLiteral("font-weight: bold; color: #00ADEE;") : QString());
}

// ---- the tree -----------------------------------------------------------------------------------

QString TfmrManejo::NomeIntegradora() const { return ContextoGranja.nmIntegradora; }

// Loads the tree of the pressed phase. The groups are computed once, filtered by the user's
// access, and stored with their phase before the loop, because adicionaGrupo reads them back
// through grupoDaFase. Groups 1 and 2 are then added in order by the loader of the phase.
void TfmrManejo::CarregaItens() {
    TfvdFormCadGrid2ListBase2002::CarregaItens();
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    // Tags above 2 are the phases worked by lot, so the card button speaks of a lot; Plantel,
    // Reprodução and Maternidade, and a screen with no button pressed, speak of a sow.
    spFicha->setToolTip(Traduz(b && b->Tag() > 2 ? kHintFichaLote : kHintFichaMatriz));
    if (!b) return;
    if (m_mostrado) ContextoGranja.UltimaFaseManejo = b->Tag();
    const int fase = b->Tag();
    const QString dono = objectName();
    m_faseArvore = fase;
    m_grupos = std::make_unique<QList<TGrupoArvoreManejo>>(ItensArvoreManejo(
        fase, ContextoGranja, NomeIntegradora(), [dono](const QString& id) { return AcessoPermitido(ChaveAcessoArvore(dono, id)); }));
    for (int grupo = 1; grupo <= 2; ++grupo) {
        QTreeWidgetItem* no = nullptr;
        switch (fase) {
        case 0: CarregaItensPlantel(grupo); break;
        case 1: CarregaItensReproducao(grupo); break;
        case 2: CarregaItensMaternidade(grupo, no); break;
        case 3:
        case 4:
        case 5:
        case 6: CarregaItensFaseLote(fase, grupo, no); break;
        case 7: CarregaItensLeitoesDesclassificados(grupo, no); break;
        case 9: CarregaItensHospital(grupo, no); break;
        default: break;
        }
    }
}

// Finds a group of the loaded tree, or null if the phase asked for is not the one loaded or has no
// such group. The pointer goes into m_grupos and dies when CarregaItens replaces the list, so it
// must not be kept.
const TGrupoArvoreManejo* TfmrManejo::grupoDaFase(int fase, int grupo) const {
    if (!m_grupos || fase != m_faseArvore) return nullptr;
    for (const TGrupoArvoreManejo& g : *m_grupos)
        if (g.grupo == grupo) return &g;
    return nullptr;
}

// Adds the node of one group, 1 for events and 2 for supplies, and its items in the order
// described. Plain items are added straight away; the others go through their own AdicionaItem
// method, which looks the item up again by its origin. A group with no description gives a node
// without children.
QTreeWidgetItem* TfmrManejo::adicionaGrupo(int fase, int grupo) {
    // Group nodes carry image 2, which the base reads to drop a group left empty.
    QTreeWidgetItem* no = ListEsq->AdicionaItem(nullptr, grupo == 1 ? QStringLiteral("Eventos") : QStringLiteral("Insumos"), 2, 2, {});
    const TGrupoArvoreManejo* g = grupoDaFase(fase, grupo);
    if (!g || !no) return no;
    for (const TItemArvoreManejo& i : g->itens) {
        switch (i.origem) {
        case TOrigemItemManejo::Comum: ListEsq->AdicionaItem(no, i.caption, 0, 0, i.linha); break;
        case TOrigemItemManejo::VendaLote: AdicionaItemVendaLote(no, PrefixoFaseLote(fase)); break;
        case TOrigemItemManejo::VendaHospital: AdicionaItemVendaHospital(no); break;
        case TOrigemItemManejo::VendaFemea: AdicionaItemVendaFemea(no); break;
        case TOrigemItemManejo::AcertoEstoque: AdicionaItemAcertoEstoque(no); break;
        case TOrigemItemManejo::MovimentacaoLeitao: AdicionaItemMovimentacaoLeitao(no); break;
        case TOrigemItemManejo::DesclassificacaoMaternidade: AdicionaItemDesclassificacaoMaternidade(no); break;
        case TOrigemItemManejo::DesclassificacaoFase: AdicionaItemDesclassificacaoFase(no); break;
        }
    }
    return no;
}

// Adds the first item of the loaded phase that has the given origin, searching both groups. Since
// the search stops at the first match, two items of one phase must not share an origin other than
// Comum. It searches with m_faseArvore, so the phase test in grupoDaFase always agrees; null means
// that the phase has no such item.
QTreeWidgetItem* TfmrManejo::adicionaDescrito(QTreeWidgetItem* noGrupo, int origem) {
    for (int grupo = 1; grupo <= 2; ++grupo)
        if (const TGrupoArvoreManejo* g = grupoDaFase(m_faseArvore, grupo))
            for (const TItemArvoreManejo& i : g->itens)
                if (int(i.origem) == origem) return ListEsq->AdicionaItem(noGrupo, i.caption, 0, 0, i.linha);
    return nullptr;
}

void TfmrManejo::CarregaItensPlantel(int grupo) { adicionaGrupo(0, grupo); }
void TfmrManejo::CarregaItensReproducao(int grupo) { adicionaGrupo(1, grupo); }
void TfmrManejo::CarregaItensMaternidade(int grupo, QTreeWidgetItem*& noGrupo) { noGrupo = adicionaGrupo(2, grupo); }
void TfmrManejo::CarregaItensFaseLote(int fase, int grupo, QTreeWidgetItem*& noGrupo) { noGrupo = adicionaGrupo(fase, grupo); }
void TfmrManejo::CarregaItensLeitoesDesclassificados(int grupo, QTreeWidgetItem*& noGrupo) { noGrupo = adicionaGrupo(7, grupo); }
void TfmrManejo::CarregaItensHospital(int grupo, QTreeWidgetItem*& noGrupo) { noGrupo = adicionaGrupo(9, grupo); }
// The phase prefix is not used here, since the caption and line of the sale item already come
// described for the loaded phase.
void TfmrManejo::AdicionaItemVendaLote(QTreeWidgetItem* noGrupo, QChar) { adicionaDescrito(noGrupo, int(TOrigemItemManejo::VendaLote)); }
void TfmrManejo::AdicionaItemVendaHospital(QTreeWidgetItem* noGrupo) {
    adicionaDescrito(noGrupo, int(TOrigemItemManejo::VendaHospital));
}
void TfmrManejo::AdicionaItemVendaFemea(QTreeWidgetItem* noGrupo) { adicionaDescrito(noGrupo, int(TOrigemItemManejo::VendaFemea)); }
void TfmrManejo::AdicionaItemAcertoEstoque(QTreeWidgetItem* noGrupo) {
    adicionaDescrito(noGrupo, int(TOrigemItemManejo::AcertoEstoque));
}
void TfmrManejo::AdicionaItemMovimentacaoLeitao(QTreeWidgetItem* noGrupo) {
    adicionaDescrito(noGrupo, int(TOrigemItemManejo::MovimentacaoLeitao));
}
void TfmrManejo::AdicionaItemDesclassificacaoMaternidade(QTreeWidgetItem* noGrupo) {
    adicionaDescrito(noGrupo, int(TOrigemItemManejo::DesclassificacaoMaternidade));
}
void TfmrManejo::AdicionaItemDesclassificacaoFase(QTreeWidgetItem* noGrupo) {
    adicionaDescrito(noGrupo, int(TOrigemItemManejo::DesclassificacaoFase));
}

// Brings up the page named in the first section of the item's line: a line beginning "tabVenda#"
// selects the page whose object name is tabVenda. Group nodes are added with an empty line, so for
// them the page stays as it was.
void TfmrManejo::MostraItem() {
    TfvdFormCadGrid2ListBase2002::MostraItem();
    // The page of the item first, so the dispatch works on the grid the user will see.
    const QString pagina = ListEsq->LinhaDoItem(ListEsq->currentItem()).section(QLatin1Char('#'), 0, 0).trimmed();
    if (pagina.isEmpty()) return;
    for (int i = 0; i < vdPageControl1->count(); ++i)
        if (vdPageControl1->widget(i)->objectName() == pagina) vdPageControl1->setCurrentIndex(i);
}

// ---- the grids --------------------------------------------------------------------------------

// The sow list is a data grid of the screen's own, in the page the base made for it.
TvdDBGrid* TfmrManejo::novaGradeDados() {
    TvdDBGrid* g = TrocaGradeDados(QStringLiteral("gridDados"));
    LigaColunasGrade(g, [this, g](int i) { TituloClicado(g, i); });
    return g;
}

// The sow grid is replaced first so that findChildren meets the new one along with the event
// grids. Grids added to the screen later than this call get neither the column definitions nor the
// row colours.
void TfmrManejo::configuraGrades() {
    novaGradeDados();
    for (TvdDBGrid* g : findChildren<TvdDBGrid*>()) {
        AplicaColunasManejo(*g);
        // The colour is worked out when a cell is drawn, from the row of the same number in
        // qyDados. It holds for the grid whose list is open, as the grids share that query. A
        // normal row leaves the colour passed in unchanged.
        g->OnCorTexto = [this, g](int linha, QColor& cor) {
            switch (CorLinhaManejo(g->objectName(), TLinhaManejo::DaQuery(*qyDados, linha))) {
            case TCorLinhaManejo::Alerta: cor = CorTColor(kCorAlertaManejo); break;
            case TCorLinhaManejo::Inativo: cor = CorTColor(kCorInativoManejo); break;
            case TCorLinhaManejo::Normal: break;
            }
        };
    }
}

namespace {

// Changes one column and leaves alone whatever is not asked for: visivel is 1 to show, 0 to hide
// and -1 to keep, an empty title keeps the title and a negative width keeps the width. An index
// out of range is ignored, so the -1 that IndiceCampo gives for a missing field can be passed
// directly.
void Coluna(TvdDBGrid* g, int indice, int visivel, const QString& titulo = {}, int largura = -1) {
    if (indice < 0 || indice >= g->Columns().size()) return;
    TvdColumn& c = g->Columns()[indice];
    if (visivel >= 0) c.Visible = visivel == 1;
    if (!titulo.isEmpty()) c.Title = titulo;
    if (largura >= 0) c.Width = largura;
}

int IndiceCampo(TvdDBGrid* g, const QString& campo) {
    for (int i = 0; i < g->Columns().size(); ++i)
        if (g->Columns()[i].FieldName.compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace

// The column settings each item makes on its grid (columns not named keep their state).
void TfmrManejo::colunasDoItem(int id, int fase) {
    const TGlobaisGranja& g = ContextoGranja;
    const QString termo1 = Traduz(g.ID1.nome), termo2 = Traduz(g.ID2.nome);
    // The second identification counts as not in use when its term begins with N. The test reads
    // the stored term and not termo2, whose first letter could change with the translation.
    const bool semId2 = g.ID2.nome.startsWith(QLatin1Char('N'));
    const QString reprodutor = Traduz(g.TermoReprodutor());
    const auto identificacao = [&](TvdDBGrid* grade, int primeira) {
        Coluna(grade, primeira, -1, termo1);
        Coluna(grade, primeira + 1, semId2 ? 0 : 1, termo2);
    };
    // Tells the kind of a lot item by its last digit, for two-digit ids from 40 to 79: 47 matches
    // 7 and 78 matches 8. Ids of three digits, such as 712, are outside it and are recognised by
    // their ending below.
    const auto sufixo = [](int item, int s) { return item >= 40 && item < 80 && item % 10 == s; };
    Coluna(gridOcorrencia, 11, 0);
    const QString texto = QString::number(id);
    const bool lote = fase >= 3;
    switch (id) {
    case 1: identificacao(static_cast<TvdDBGrid*>(gridDados), 0); break;
    case 2:
        Coluna(gridReprodutor, 0, -1, termo1 + QStringLiteral(" *"));
        Coluna(gridReprodutor, 1, semId2 ? 0 : 1, termo2);
        Coluna(gridReprodutor, 8, -1, {}, 64);
        break;
    case 4: identificacao(gridReposicaoInterna, 2); break;
    case 5: Coluna(gridVenda, 2, -1, termo1); break;
    case 21: Coluna(gridCobertura, 3, -1, reprodutor + QStringLiteral(" *")); break;
    case 28:
        Coluna(gridMovMatriz, 2, 1);
        Coluna(gridMovMatriz, 6, 1);
        Coluna(gridMovMatriz, 4, 0);
        break;
    case 38:
        Coluna(gridMovMatriz, 2, 0);
        Coluna(gridMovMatriz, 4, 1);
        Coluna(gridMovMatriz, 6, LocalizacaoAM(g.flLocalizacao) ? 1 : 0);
        break;
    // The low-viability column is the one just before the employee's, so its place is taken from
    // PegaColunaFuncionarioParto and moves along when that method answers another position.
    case 31: Coluna(gridParto, PegaColunaFuncionarioParto() - 1, g.Tem(g.flLeitoesBaixaViabilidade) ? 1 : 0); break;
    case 33: {
        const bool funcHora = g.Flag(QStringLiteral("flFuncHora")) == QLatin1String("S");
        Coluna(gridMorteLeitao, 4, funcHora ? 1 : 0);
        Coluna(gridMorteLeitao, 5, funcHora ? 1 : 0);
        break;
    }
    case 34: {
        const bool mostra = LocalizacaoAL(g.flLocalizacao);
        // The width of 150 is imposed just when the column is shown; -1 leaves the width as it is
        // while the column is hidden.
        Coluna(gridDesmame, 9, mostra ? 1 : 0, {}, mostra ? 150 : -1);
        break;
    }
    default: break;
    }
    if (QList<int>{3, 6, 7, 8, 24, 25, 26, 27}.contains(id)) {
        Coluna(gridOcorrencia, 2, -1, termo1);
        Coluna(gridOcorrencia, 7, -1, reprodutor);
        // Columns 1, 3 .. 10: 1 shown, 0 hidden, -1 unchanged.
        struct Vis {
            int item;
            int c[10];
        };
        // The place i in a row of the table stands for grid column i + 1. For item 8, columns 1
        // and 3 are hidden, 4 is shown, 5 to 9 are hidden and 10 is left as it was. Place 1, which
        // is column 2, is skipped because the identification column has already been titled above.
        static const Vis tabela[] = {{3, {1, -1, 1, 0, 1, 1, 0, 0, 0, 1}},  {6, {1, -1, 1, 0, 1, 0, 0, 0, -1, -1}},
                                     {7, {1, -1, 1, 0, 1, 1, 0, 0, 0, -1}},  {8, {0, -1, 0, 1, 0, 0, 0, 0, 0, -1}},
                                     {24, {0, -1, 0, 0, 1, 1, 1, 1, 0, -1}}, {25, {0, -1, 0, 0, 1, 1, 0, 0, 0, -1}},
                                     {26, {0, -1, 0, 0, 1, 1, 0, 0, 0, -1}}, {27, {0, -1, 0, 0, 1, 1, 0, 0, 0, -1}}};
        for (const Vis& v : tabela)
            if (v.item == id)
                for (int i = 0; i < 10; ++i)
                    if (i != 1) Coluna(gridOcorrencia, i + 1, v.c[i]);
        if (id == 3) Coluna(gridOcorrencia, 10, 1, Traduz(QStringLiteral("Estado reprodutivo")), 120);
    }
    // The material grid serves both the sow items and the lot items, so column 1 is switched off
    // for the first and on again for the second; without both lines it would keep the state of the
    // item opened before.
    if (id == 11 || id == 29 || id == 80) Coluna(gridMaterialLote, 1, 0);
    if (lote && (id == 79 || sufixo(id, 9))) Coluna(gridMaterialLote, 1, 1);
    if (id == 12 || texto.endsWith(QStringLiteral("12"))) {
        const bool animal = fase <= 2;
        Coluna(gridInfoAdd, 1, animal ? 1 : 0);
        Coluna(gridInfoAdd, 2, -1, animal ? termo1 : Traduz(QStringLiteral("Lote")), animal ? 75 : 90);
        if (!gridInfoAdd->Columns().isEmpty()) gridInfoAdd->Columns()[2].Alignment = Qt::AlignHCenter;
        // Column 3 takes what is left of the page. For a lot list on a page 800 wide, with 90 for
        // column 2 and 80 for the date, that is 800 - 90 - 80 - 50 = 580; a sow list also
        // subtracts the animal kind. The minimum of 60 used below keeps the column readable on a
        // narrow page.
        const int largura = gridInfoAdd->parentWidget()->width() - gridInfoAdd->Columns()[2].Width -
                            (animal ? gridInfoAdd->columnWidth(qMax(0, qyDados->IndiceCampo(QStringLiteral("tpAnimal")))) : 0) -
                            gridInfoAdd->columnWidth(qMax(0, qyDados->IndiceCampo(QStringLiteral("dtInfoAdd")))) - 50;
        Coluna(gridInfoAdd, 3, -1, {}, qMax(60, largura));
    }
    // Sales and other exits share gridVendaLote. A sale, such as 40 or 71, shows columns 5, 6 and
    // the GTA and calls the other party Comprador; an other exit, such as 78, hides them and says
    // Beneficiado. Other items leave the grid untouched.
    const bool venda = id == 40 || id == 71 || (lote && sufixo(id, 1));
    const bool outrasSaidas = id == 78 || (lote && sufixo(id, 8));
    if (venda || outrasSaidas) {
        Coluna(gridVendaLote, 5, venda ? 1 : 0);
        Coluna(gridVendaLote, 6, venda ? 1 : 0);
        Coluna(gridVendaLote, IndiceCampo(gridVendaLote, QStringLiteral("GTA")), venda ? 1 : 0);
        Coluna(gridVendaLote, IndiceCampo(gridVendaLote, QStringLiteral("nmEntidade")), -1,
               Traduz(venda ? QStringLiteral("Comprador") : QStringLiteral("Beneficiado")) + QStringLiteral(" *"));
    }
    // The changes above were made to the column records; here they are applied to the grids and
    // the headers repainted, so this has to stay after the last call to Coluna.
    for (TvdDBGrid* grade : findChildren<TvdDBGrid*>()) {
        grade->AplicaColunas();
        grade->horizontalHeader()->viewport()->update();
    }
}

// ---- the filter ----------------------------------------------------------------------------------

void TfmrManejo::aplicaFiltroManejo(bool cria) {
    TvdConnection* conexao = qyDados->Connection();
    const QString empresa = vdAplicacao.GetEmpresa(), usuario = vdAplicacao.GetUsuario();
    m_diasFiltro.clear();
    cdMatrizFiltro.clear();
    cdReprodutorFiltro.clear();
    cdLoteFiltro.clear();
    textoMatrizFiltro.clear();
    textoReprodutorFiltro.clear();
    textoLoteFiltro.clear();
    SetPeriodo(QString(), QDate(), QDate());
    if (!conexao || empresa.trimmed().isEmpty() || usuario.trimmed().isEmpty()) return;  // no session, no saved filter
    const TFiltroManejo f = LeFiltroManejo(*conexao, empresa, usuario, cria);
    cdMatrizFiltro = f.cdMatriz;
    cdReprodutorFiltro = f.cdReprodutor;
    cdLoteFiltro = f.cdLote;
    textoMatrizFiltro = f.textoMatriz;
    textoReprodutorFiltro = f.textoReprodutor;
    textoLoteFiltro = f.textoLote;
    m_diasFiltro = f.dias;
    // Mind the argument order: the final date goes before the initial one.
    SetPeriodo(f.dias, f.dtFinal, f.dtInicial);
    spFiltro->show();
}

// The saved filter is read before the base settles the default period, so that the base finds the
// user's own days and dates already in place.
void TfmrManejo::PeriodoPadrao() {
    aplicaFiltroManejo(true);
    TfvdFormCadGrid2ListBase2002::PeriodoPadrao();
}

// Days, either date alone, or a hidden filter bar each count as a filter. MostraGrid uses this
// answer to decide whether the period goes into the caption.
bool TfmrManejo::TemFiltro() {
    return !m_diasFiltro.isEmpty() || DataInicial().isValid() || DataFinal().isValid() || pnBarFiltro->isHidden();
}

int TfmrManejo::PegaCodigoFiltro() { return MatrizFiltroAtivo() || ReprodutorFiltroAtivo() || LoteFiltroAtivo() ? 1 : 0; }

// Clears the saved row as well as the values in memory; otherwise the next opening would load the
// old filter again. The database step is skipped when there is no connection, company or user.
void TfmrManejo::LimpaFiltro() {
    if (TvdConnection* conexao = qyDados->Connection();
        conexao && !vdAplicacao.GetEmpresa().trimmed().isEmpty() && !vdAplicacao.GetUsuario().trimmed().isEmpty())
        LimpaFiltroManejo(*conexao, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    m_diasFiltro.clear();
    cdMatrizFiltro.clear();
    cdReprodutorFiltro.clear();
    cdLoteFiltro.clear();
    textoMatrizFiltro.clear();
    textoReprodutorFiltro.clear();
    textoLoteFiltro.clear();
    // Last: the base may list again for "7 dias", with the codes already gone.
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
}

// The dialog saved this user's row: it is read again as at the opening, without making one.
void TfmrManejo::AplicaFiltroSalvo(QWidget*) { aplicaFiltroManejo(false); }

// the list on screen: an event's own grid, else the sows' one underneath
QAbstractItemView* TfmrManejo::GetGrid() { return m_gradeAtual ? m_gradeAtual : TfvdFormCadGrid2ListBase2002::GetGrid(); }

// Gives -1 when there is no grid or no current cell. Callers test for a negative row or clamp it
// before reading from the query.
int TfmrManejo::LinhaNaTela() {
    QAbstractItemView* grade = GetGrid();
    return grade ? grade->currentIndex().row() : -1;
}

// Reads a field of the current row as trimmed text, and gives an empty text if there is no row,
// the list has no such field or the query is closed. An empty answer therefore does not show that
// the field exists, which is what PreparaFichaMatriz has to allow for.
QString TfmrManejo::ValorLinhaNaTela(const QString& campo) {
    const int linha = LinhaNaTela();
    const int c = qyDados->IndiceCampo(campo);
    return linha >= 0 && c >= 0 && qyDados->Active() ? qyDados->Valor(linha, c).toString().trimmed() : QString();
}

// Gives the sow card the sow of the current row and tells it whether to search all situations.
// Situation M or V turns TodasSituacoes on, so that a sow in either of them can be found. It is
// set before the sow, so the wider search is in place when her code arrives.
void TfmrManejo::PreparaFichaMatriz(QWidget& ficha) {
    // the maternity piglet deaths name the mother as the moved animal
    const QString matriz = ValorLinhaNaTela(ListEsq->vdItemID() == 33 ? QStringLiteral("cdAnimal") : QStringLiteral("cdMatriz"));
    QString situacao = ValorLinhaNaTela(QStringLiteral("flSituacao"));
    // The lookup in emrMatriz runs when the list gave no situation and the code is a positive
    // number; an empty code converts to 0 and is skipped. If the sow is not found, the situation
    // stays empty and the search is not widened.
    if (situacao.isEmpty() && matriz.toLongLong() > 0) {
        // a list without the sow's situation: her own
        TvdQuery q(qyDados->Connection());
        if (mrSQLFirebird.Seek(q, QStringLiteral("emrMatriz"), {}, {QStringLiteral("flSituacao")}, {QStringLiteral("cdMatriz")},
                               {TmrCustomSQL::CodigoSQL(matriz)}))
            situacao = q.Fields(0).AsString().trimmed();
    }
    ficha.setProperty("TodasSituacoes", situacao == QLatin1String("M") || situacao == QLatin1String("V"));
    ficha.setProperty("MatrizPreSelecionada", matriz);
}

// Just an accepted dialog reloads the screen. The saved row has to be read before AtualizaDados,
// because the caption and the query of the item are built from the codes and dates it brings.
void TfmrManejo::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    update();
    if (resultado != mrOk) return;
    TCursorEspera espera;
    AplicaFiltroSalvo(formFiltro);
    AtualizaDados();
}

// Makes a grid the current one and writes the filter caption, naming just the filters the item
// accepts. With a sow and a lot both filtered, a call with matriz true and lote false mentions the
// sow alone. The flags must therefore agree with what the query of the item is given. The joined
// text is returned, empty when nothing applies.
QString TfmrManejo::MostraGrid(QAbstractItemView* grid, bool matriz, bool reprodutor, bool lote, bool periodo) {
    m_gradeAtual = grid;
    IniciaTextoFiltro();
    QStringList partes;
    if (matriz && MatrizFiltroAtivo()) partes << Traduz(QStringLiteral("Matriz")) + QStringLiteral(": ") + textoMatrizFiltro;
    if (reprodutor && ReprodutorFiltroAtivo())
        partes << Traduz(ContextoGranja.TermoReprodutor()) + QStringLiteral(": ") + textoReprodutorFiltro;
    if (lote && LoteFiltroAtivo()) partes << Traduz(QStringLiteral("Lote")) + QStringLiteral(": ") + textoLoteFiltro;
    if (periodo && TemFiltro()) partes << RetornaTextoPeriodoCalendario(m_diasFiltro, DataInicial(), DataFinal());
    partes.removeAll(QString());
    const QString texto = partes.join(QStringLiteral("   -   "));
    if (texto.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(MostraPainelSemFiltro());
    } else {
        vdLabelFiltro->setText(texto);
        vdLabelFiltro->adjustSize();
        MarcaFiltroAtivo();
        MostraFiltro(true);
    }
    PosicionaFiltro();
    // The last step fixes m_inicio and m_fim, and the queries read them from there. A list must
    // for this reason call MostraGrid before it builds its SQL.
    calculaPeriodo();
    return texto;
}

void TfmrManejo::calculaPeriodo() {
    GuardaPeriodo();
    m_inicio = CopiaInicial();
    m_fim = CopiaFinal();
}

// ---- dispatch ------------------------------------------------------------------------------------

void TfmrManejo::liga(QAbstractItemView* grid, const QString& form, bool s, bool b, bool l, bool p) {
    MostraGrid(grid, s, b, l, p);
    SetFormularioCadastro(form);
}

// Runs for each item chosen and undoes what the previous one did before applying the new one: item
// 28, for example, hides insert and delete, and they would stay hidden without this reset. The
// order counts: defaults first, then the forms of the phase, the columns, and last ligaItem, which
// may replace any of them.
void TfmrManejo::AtualizaDados() {
    TCursorEspera espera;
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    spLocalizacaoMatrizes->hide();
    spIncluirColetiva->hide();
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) b->show();
    for (QAction* a : {Incluir1, Editar1, Excluir1}) a->setVisible(true);
    spVisualizar->show();
    spBoletimSanitario->hide();
    m_formCadastroAtual.clear();
    m_captionData = QStringLiteral("Data");
    m_cioMarra = false;
    // Until the item names its own grid, GetGrid falls back to the sow list; this also holds when
    // the method leaves early because no phase is pressed.
    m_gradeAtual = nullptr;
    if (!pnBotoes->GetSelecionado()) return;
    const int fase = FaseSelecionada();
    if (fase <= 2) {
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroMatriz"));
        spFicha->SetvdFormName(QStringLiteral("fmrFiltroRelFichaMatriz"));
    } else {
        spFiltro->SetvdFormName(PegaFormularioFiltroLote());
        // Declassified piglets and the hospital have no lot card. The empty form name hides the
        // button in the next statement, which also turns off Alt+F.
        spFicha->SetvdFormName(fase >= 7 && fase <= 9 ? QString() : PegaFormularioFichaLote());
    }
    spFicha->setVisible(!spFicha->vdFormName().isEmpty());
    gridOcorrencia->SetColunaVisivel(QStringLiteral("Aproveitamento"), false);
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelatorio"));
    calculaPeriodo();
    colunasDoItem(ListEsq->vdItemID(), fase);
    ligaItem(ListEsq->vdItemID(), fase);
    // Read after ligaItem, when the delete button has the form of the item just linked.
    m_formCadastroAtual = spExcluir->vdFormName();
}

// Opens the list of an item. LigaItemCliente is asked first and, by returning true, takes the item
// over completely. Lot items are then reduced to a suffix and handled by kind, whatever their
// phase; the remaining ids have a case each in the second switch. An id known to neither opens
// nothing.
void TfmrManejo::ligaItem(int id, int fase) {
    if (LigaItemCliente(id, fase)) return;
    TmrCustomSQL& sql = mrSQLFirebird;
    TvdQuery& q = *qyDados;
    // The period is fixed by each item's caption (MostraGrid) before its list opens.
    const QDate& ini = m_inicio;
    const QDate& fim = m_fim;
    const QString sFase = QString::number(fase);
    const TGlobaisGranja& g = ContextoGranja;
    const bool sps = EhUmDe(g.flSPS, "HT");

    // The lot items: one suffix per kind after the phase's digit (7 for declassified piglets
    // and the hospital); 39 and 40 are the maternity's, 42 the declassification of 3 and 4.
    int sufixo = -1;
    const QString texto = QString::number(id);
    if (fase >= 3 && fase <= 6 && texto.startsWith(PrefixoFaseLote(fase)) && texto.size() > 1) sufixo = texto.mid(1).toInt();
    if ((fase == 3 || fase == 4) && id == 42) sufixo = 2;
    if ((fase == 7 || fase == 9) && QList<int>{71, 74, 76, 77, 78, 79, 712}.contains(id)) sufixo = texto.mid(1).toInt();
    if (fase == 2 && id == 39) sufixo = 2;
    if (fase == 2 && id == 40) sufixo = 1;

    // The occurrence lists differ just in form, kind code, animal and whether boars count. The
    // same flag governs both the caption and the boar code passed to the query, so a boar filter
    // is not applied where the caption does not mention it.
    auto ocorrencia = [&](const QString& form, const QString& tipo, const QString& animal, bool reprodutor) {
        liga(gridOcorrencia, form, true, reprodutor, false, true);
        sql.SelectOcorrencia(q, {}, tipo, animal, cdMatrizFiltro, reprodutor ? cdReprodutorFiltro : QString(), ini, fim);
    };
    // On farms where flSPS is H or T and consumption is taken from the purchase, entries are not
    // inserted by hand. The button and the menu action have to be hidden together, or one would
    // remain as a way in. AtualizaDados shows both again for the next item.
    auto limitaInclusao = [&](bool pelaCompra) {
        if (sps && pelaCompra) {
            spIncluir->hide();
            Incluir1->setVisible(false);
        }
    };

    if (sufixo > 0) {
        switch (sufixo) {
        case 1:
            SetFormularioCadastro(PegaFormularioVendaLote(fase, 0));
            AbreVendasLote(fase, 0);
            // Lot sales show the sanitary bulletin, except 40, the maternity's sale.
            if (id != 40) spBoletimSanitario->show();
            break;
        case 2:
            SetFormularioCadastro(PegaFormularioTransfFase());
            AbreTransferenciasFase(fase);
            break;
        case 3:
            SetFormularioCadastro(PegaFormularioTransfLote());
            AbreTransferenciasLote(fase);
            break;
        case 4:
            SetFormularioCadastro(PegaFormularioMorteLote());
            AbreMortesLote(fase);
            break;
        case 5:
            SetFormularioCadastro(PegaFormularioCompraLote());
            AbreComprasLote(fase);
            break;
        case 6:
            liga(gridRacaoLote, QStringLiteral("fmrLancRacaoLote"), false, false, true, true);
            sql.RetornaConsumoRacao(q, sFase, ini, fim, {}, cdLoteFiltro, {}, false, 3, {});
            break;
        case 7:
            liga(gridVacinaLote, QStringLiteral("fmrLancVacina"), false, false, true, true);
            sql.RetornaLancamentosVacina(q, sFase, ini, fim, cdLoteFiltro, {}, QStringLiteral("U"), 5);
            limitaInclusao(g.flConsumoVacinaPelaCompra);
            break;
        case 8:
            SetFormularioCadastro(PegaFormularioVendaLote(fase, 2));
            AbreVendasLote(fase, 2);
            break;
        case 9:
            liga(gridMaterialLote, QStringLiteral("fmrLancMaterial"), false, false, true, true);
            sql.RetornaLancamentosMaterial(q, sFase, 3, QStringLiteral("U"), {}, cdLoteFiltro, ini, fim);
            limitaInclusao(g.flConsumoMaterialPelaCompra);
            break;
        case 11:
            SetFormularioCadastro(PegaFormularioTransfSala());
            AbreTransferenciasSala(fase);
            spVisualizar->hide();
            break;
        case 10:
            liga(gridClassificacaoLote, QStringLiteral("fmrClassificacaoLoteIAE"), false, false, true, true);
            sql.RetornaClassificacoesLote(q, fase, cdLoteFiltro, ini, fim);
            m_captionData = QStringLiteral("Data da Classificação");
            break;
        case 12:
            liga(gridInfoAdd, QStringLiteral("fmrLancInfoAdd"), false, false, true, true);
            sql.RetornaInformacoesAdicionais(q, fase, ini, fim, {}, {}, cdLoteFiltro);
            break;
        default: break;
        }
        // Returning here keeps lot ids out of the switch below, whose cases are for the sow items
        // and the maternity's own lists.
        return;
    }

    switch (id) {
    case 1: {
        liga(gridDados, PegaFormularioMatriz(), true, false, false, true);
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.cdMatriz = cdMatrizFiltro;
        f.entradaDe = ini;
        f.entradaAte = fim;
        // The same situations, order and gilts are repeated in reabreLista for clearing a column
        // value; change both places together, or the list would come back different from how it
        // opened.
        f.situacoes = QStringLiteral("A,D,V,M");
        f.ordem = QStringLiteral("M.flSituacao, M.dtEntrada desc, M.Id1");
        f.marras = true;  // the register lists gilts too: they are entered here
        sql.AbreMatrizesSelecao(q, f);
        m_captionData = QStringLiteral("Data de Entrada");
        break;
    }
    case 2: {
        liga(gridReprodutor, PegaFormularioReprodutor(), false, true, false, true);
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroReprodutor"));
        TFiltroReprodutores f;
        f.cdReprodutor = cdReprodutorFiltro;
        f.dtEntradaInicial = ini;
        f.dtEntradaFinal = fim;
        f.situacoes = QStringLiteral("A,D,V,M");
        // The query is closed before its SQL is rewritten and opened once the text is complete.
        // The calls that receive the query itself, instead of its SQL, have no such step here.
        q.Close();
        sql.RetornaReprodutores(q.SQL(), f);
        q.Open();
        m_captionData = QStringLiteral("Data de Entrada");
        break;
    }
    case 3: ocorrencia(QStringLiteral("fmrCadPreDescarteMatrizReprodutorIAE"), QStringLiteral("9"), {}, false); break;
    case 4:
        liga(gridReposicaoInterna, QStringLiteral("fmrCadReposicaoInternaIAE"), false, false, true, true);
        // In the phases up to 2 AtualizaDados has set the sow filter; this list is narrowed by
        // lot, so the filter button is pointed at the lot dialog. The phase is passed empty, so
        // that the movements of kinds M and R are not tied to one phase.
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroLote"));
        abreMovimentosLote(gridReposicaoInterna, QStringLiteral("M,R"), {}, {});
        m_captionData = QStringLiteral("Data da Reposição");
        break;
    case 5:
        liga(gridVenda, QStringLiteral("fmrCadVendaIAE"), true, true, false, true);
        sql.RetornaVendas(q, {}, cdMatrizFiltro, cdReprodutorFiltro, {}, {}, QStringLiteral("N"), ini, fim);
        spBoletimSanitario->show();
        gridVenda->SetColunaVisivel(QStringLiteral("GTA"), true);
        m_captionData = QStringLiteral("Data da Venda");
        break;
    case 6: ocorrencia(QStringLiteral("fmrCadMorteMatrizReprodutorIAE"), QStringLiteral("1"), {}, true); break;
    case 7: ocorrencia(QStringLiteral("fmrCadDescarteMatrizReprodutorIAE"), QStringLiteral("2"), {}, true); break;
    case 8:
        ocorrencia(QStringLiteral("fmrCadCioMarraIAE"), QStringLiteral("5"), QStringLiteral("M"), true);
        m_cioMarra = true;
        break;
    case 9:
    case 22:
    case 36:
        // One feed list serves the three sow phases and the phase number in the query tells them
        // apart. No animal filter is applied, hence the filter dialog that asks just for dates.
        liga(gridRacao, QStringLiteral("fmrLancRacaoBase"), false, false, false, true);
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroBaseData"));
        sql.RetornaConsumoRacao(q, sFase, ini, fim, {}, {}, {}, false, 3, {});
        break;
    case 10:
    case 23:
    case 37:
        liga(gridVacina, QStringLiteral("fmrLancVacinaAnimal"), id != 10, false, false, true);
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroBaseData"));
        sql.RetornaLancamentosVacina(q, sFase, ini, fim, {}, {}, QStringLiteral("U"), 5);
        break;
    case 11:
    case 29:
    case 80:
        liga(gridMaterialLote, QStringLiteral("fmrLancMaterial"), false, false, false, true);
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroBaseData"));
        sql.RetornaLancamentosMaterial(q, sFase, 3, QStringLiteral("U"), {}, {}, ini, fim);
        break;
    case 12:
        liga(gridInfoAdd, QStringLiteral("fmrLancInfoAdd"), true, true, false, true);
        sql.RetornaInformacoesAdicionais(q, 0, ini, fim, cdMatrizFiltro, cdReprodutorFiltro, {});
        break;
    case 21:
        liga(gridCobertura, PegaFormularioCobertura(), true, false, false, true);
        sql.AbreCoberturas(q, cdMatrizFiltro, ini, fim);
        break;
    case 24: ocorrencia(QStringLiteral("fmrCadRepeticaoCioIAE"), QStringLiteral("3"), QStringLiteral("M"), false); break;
    case 25: ocorrencia(QStringLiteral("fmrCadAbortoIAE"), QStringLiteral("4"), QStringLiteral("M"), false); break;
    case 26: ocorrencia(QStringLiteral("fmrCadSaltaCioIAE"), QStringLiteral("8"), QStringLiteral("M"), false); break;
    case 27: ocorrencia(QStringLiteral("fmrCadFalsaPrenhezIAE"), QStringLiteral("7"), QStringLiteral("M"), false); break;
    case 28:
        // This list shows where the sows are now, so it takes no period. Its rows come from the
        // sows themselves: they can be edited, to move a sow, but neither inserted nor deleted,
        // and buttons and menu actions are hidden together.
        liga(gridMovMatriz, PegaFormularioMovMatriz(), true, false, false, false);
        sql.RetornaMatrizesLocalizacao(q, cdMatrizFiltro);
        spVisualizar->hide();
        spIncluir->hide();
        spExcluir->hide();
        Incluir1->setVisible(false);
        Excluir1->setVisible(false);
        break;
    case 31:
        SetFormularioCadastro(PegaFormularioParto());
        AbreListaPartos();
        break;
    case 32:
        liga(gridMovLeitao, PegaFormularioMovimentacaoLeitao(), true, false, false, true);
        q.Close();
        sql.RetornaMovimentosMaeDeLeite(q.SQL(), cdMatrizFiltro, ini, fim, cdMatrizFiltro, QStringLiteral("MM.dtMovimentacao DESC"),
                                        false);
        q.Open();
        spIncluirColetiva->SetvdFormName(QStringLiteral("fmrCadMovimentacaoColetivaI"));
        // The form is set on the button either way; whether it is offered is decided by
        // PermiteMovimentacaoColetiva. AtualizaDados hides it again when another item is chosen.
        spIncluirColetiva->setVisible(PermiteMovimentacaoColetiva());
        break;
    case 35:
        liga(gridMaeLeite, PegaFormularioMaeDeLeite(), true, false, false, true);
        sql.RetornaPartosMaeDeLeite(q, cdMatrizFiltro, ini, fim, QStringLiteral("P.dtInicioParto DESC"), true);
        break;
    case 33:
        SetFormularioCadastro(PegaFormularioMorteMaternidade());
        AbreMortesLeitao();
        break;
    case 34:
        liga(gridDesmame, PegaFormularioDesmame(), true, false, false, true);
        sql.RetornaDesmames(q, cdMatrizFiltro, ini, fim, {}, {});
        break;
    case 38:
        liga(gridMovMatriz, PegaFormularioMovMatriz(), true, false, false, true);
        sql.RetornaMatrizesLactantesParto(q, cdMatrizFiltro, {}, {});
        spVisualizar->hide();
        spIncluir->hide();
        spExcluir->hide();
        Incluir1->setVisible(false);
        Excluir1->setVisible(false);
        // The group location button takes the place of the delete button just hidden. It is moved
        // here because its place follows that of the delete button at this moment.
        spLocalizacaoMatrizes->move(spExcluir->x(), spExcluir->y());
        spLocalizacaoMatrizes->SetvdFormName(QStringLiteral("fmrMovMatrizGrupoIAE"));
        spLocalizacaoMatrizes->show();
        break;
    case 81:
        // The list opens for everyone, but a user who is not a super user gets an empty form name,
        // and so no form to change an adjustment with.
        SetFormularioCadastro(vdAplicacao.SuperUsuario() ? QStringLiteral("fmrCadAcertoMaternidade") : QString());
        AbreAcertosEstoque();
        break;
    default: break;
    }
}

// Opens a list of lot movements of the given kinds, phase and sale kinds, always within the lot
// filter. The period comes from m_inicio and m_fim, so the caller must have called MostraGrid
// before. The grid argument is not used: the rows go to the shared query, and MostraGrid has
// chosen which grid is current.
void TfmrManejo::abreMovimentosLote(TvdDBGrid*, const QString& tipos, const QString& fase, const QString& tiposVenda) {
    TvdQuery& q = *qyDados;
    q.Close();
    mrSQLFirebird.RetornaMovimentosLote(q.SQL(), m_inicio, m_fim, tipos, fase, cdLoteFiltro, {}, {}, {}, {}, tiposVenda, 1);
    q.Open();
}

// Gives the sale kinds of an item from its id: 78 or 48 give "A,D", while 71 or 40 give "N,L,P".
// AbreVendasLote decides the same from its tipo argument, so the two must stay equal, or filtering
// by a column would bring in rows the item had not listed.
QString TfmrManejo::PegaTiposVendaLote(int id) {
    const bool outras = id == 78 || (id >= 40 && id < 80 && id % 10 == 8);
    return outras ? QStringLiteral("A,D") : QStringLiteral("N,L,P");
}

QString TfmrManejo::PegaFormularioVendaLote(int, int tipo) {
    return tipo == 2 ? QStringLiteral("fmrCadOutrasSaidasLoteIAE") : QStringLiteral("fmrCadVendaLoteIAE");
}

// Maternity sales and declassifications are stored under phase 0.
static QString FaseMovimentos(int fase) { return fase == 2 ? QStringLiteral("0") : QString::number(fase); }

// A tipo of 2 lists the other exits, any other value the sales. It has to agree with the form
// chosen by PegaFormularioVendaLote, which tests the same number.
void TfmrManejo::AbreVendasLote(int fase, int tipo) {
    MostraGrid(gridVendaLote, false, false, true, true);
    abreMovimentosLote(gridVendaLote, QStringLiteral("V"), FaseMovimentos(fase), tipo == 2 ? QStringLiteral("A,D") : QStringLiteral("N,L,P"));
}

void TfmrManejo::AbreTransferenciasLote(int fase) {
    MostraGrid(gridTransfLote, false, false, true, true);
    abreMovimentosLote(gridTransfLote, QStringLiteral("L"), QString::number(fase), {});
}

void TfmrManejo::AbreMortesLote(int fase) {
    MostraGrid(gridMorteLote, false, false, true, true);
    abreMovimentosLote(gridMorteLote, QStringLiteral("O"), QString::number(fase), {});
}

void TfmrManejo::AbreComprasLote(int fase) {
    MostraGrid(gridCompraLote, false, false, true, true);
    abreMovimentosLote(gridCompraLote, QStringLiteral("C"), QString::number(fase), {});
}

// Serves both transfers and declassifications, with the maternity's read under phase 0. The weight
// column is set on each call, shown or hidden, because the grid is shared by the phases.
void TfmrManejo::AbreTransferenciasFase(int fase) {
    MostraGrid(gridTransfFase, false, false, true, true);
    abreMovimentosLote(gridTransfFase, QStringLiteral("F"), FaseMovimentos(fase), {});
    // The declassification of the last lot phase weighs no piglet.
    gridTransfFase->SetColunaVisivel(QStringLiteral("PesoLeitao"), fase != ContextoGranja.UltimaFaseLote());
}

void TfmrManejo::AbreTransferenciasSala(int fase) {
    MostraGrid(gridTransfSala, false, false, true, true);
    abreMovimentosLote(gridTransfSala, QStringLiteral("S"), FaseMovimentos(fase), {});
}

// Piglet deaths of the maternity are lot movements of kind O like those of the other phases, but
// they are narrowed by the sow instead of the lot and are read under phase 2, not the 0 used for
// the maternity's sales.
void TfmrManejo::AbreMortesLeitao() {
    MostraGrid(gridMorteLeitao, true, false, false, true);
    TvdQuery& q = *qyDados;
    q.Close();
    mrSQLFirebird.RetornaMovimentosLote(q.SQL(), m_inicio, m_fim, QStringLiteral("O"), QStringLiteral("2"), {}, {}, cdMatrizFiltro,
                                        {}, {}, {}, 1);
    q.Open();
}

void TfmrManejo::AbreListaPartos() {
    MostraGrid(gridParto, true, false, false, true);
    mrSQLFirebird.AbrePartos(*qyDados, cdMatrizFiltro, m_inicio, m_fim);
}

void TfmrManejo::AbreAcertosEstoque() {
    MostraGrid(gridAcertoEstoque, false, false, false, true);
    mrSQLFirebird.RetornaAjustesEstoqueMaternidade(*qyDados, {}, m_inicio, m_fim, 1);
}

// Asks whether the current row may be changed (A) or deleted (E), showing the reason when it may
// not. The two flags are reset first, so an answer about an earlier row cannot leak into this one;
// PreparaFormCadastro reads them afterwards. Without a current row, row 0 is examined, which
// relies on the base having already refused an empty list.
bool TfmrManejo::VerificaPermiteAlterarExcluir(QChar modo) {
    PermiteAlterarEntrada = true;
    HistoricoMatrizCarregado = false;
    const int linha = LinhaNaTela();
    const TResultadoGuardaManejo r = VerificaAlteracaoManejo(*qyDados->Connection(), ListEsq->vdItemID(), FaseSelecionada(), modo,
                                                             TLinhaManejo::DaQuery(*qyDados, qMax(0, linha)), *qyDadosMatriz);
    PermiteAlterarEntrada = r.permiteAlterarEntrada;
    HistoricoMatrizCarregado = r.historicoMatriz;
    if (r.permitido) return true;
    MensagemErro(r.mensagem);
    return false;
}

// ---- column value filters ------------------------------------------------------------------------

bool TfmrManejo::escolheValorPadrao(const TFiltroColunaManejo& filtro, QString& valor) {
    TfvdFiltroEspecifico dialogo(this);
    PreparaFiltroColuna(dialogo, filtro);
    if (dialogo.exec() != QDialog::Accepted) return false;
    valor = dialogo.ChaveEscolhida();
    return !valor.isEmpty();
}

// Limits the values offered for a column to those that fit its kind of restriction.
// ConfiguraConsulta prepares the plain list of the table, and the cases below replace its SQL
// where the farm or the phase matters; Cadastro keeps it as it is.
void TfmrManejo::PreparaFiltroColuna(TfvdFiltroEspecifico& dialogo, const TFiltroColunaManejo& filtro) {
    TvdConnection& conexao = *qyDados->Connection();
    const QString caption = filtro.restricao == TRestricaoFiltro::Reprodutor ? Traduz(ContextoGranja.TermoReprodutor())
                                                                             : Traduz(filtro.caption);
    dialogo.ConfiguraConsulta(conexao, filtro.tabela, filtro.chave, filtro.nome, caption);
    const QString empresa = TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa());
    const int fase = FaseSelecionada();
    // Phases 0 and 1 share the reproduction flag and the others have their own field. The
    // hospital, the declassified piglets and phases without a field are not narrowed by phase.
    const QString flag = fase <= 1 ? QStringLiteral("flReproducao") : RetornaCampoFase(fase);
    const bool todasAsLinhas = fase == 7 || fase == 9 || flag.isEmpty();
    // A reference into the lookup's own settings: assigning to it changes what the dialog will
    // list. The note and boar cases configure the lookup first and write the SQL last, so that
    // their statement is the one that stays.
    QStringList& sql = dialogo.seColuna->Config.vdSQL;
    switch (filtro.restricao) {
    case TRestricaoFiltro::Cadastro: break;
    case TRestricaoFiltro::NotasVenda:
        // The sale-note list, newest first, with the note lookup's columns.
        ConfiguraPesquisaNota(dialogo.seColuna, QStringLiteral("E"));
        sql = ListaSQL::SQLNotas(QStringLiteral("E"), QStringLiteral("dtNota DESC, nuNota"), {}, {});
        break;
    case TRestricaoFiltro::Reprodutor: {
        // The farm's boar list, shown by their identifications.
        TPresetPesquisa p;
        p.vdTableName = QStringLiteral("emrReprodutor");
        p.vdPrimaryKeyName = QStringLiteral("Rep.cdReprodutor");
        p.vdSearchFormCaption = caption;
        ConfiguraPesquisaAnimal(p, false);
        AplicaPresetPesquisa(dialogo.seColuna, p);
        mrSQLFirebird.RetornaReprodutores(sql, TFiltroReprodutores{});
        break;
    }
    case TRestricaoFiltro::Granja:
        sql = QStringList{QStringLiteral("SELECT * FROM ") + filtro.tabela, QStringLiteral("WHERE cdEmpresa = ") + empresa};
        break;
    case TRestricaoFiltro::Fase:
        if (filtro.tabela == QLatin1String("efabRacao")) {
            // A ration's phases are kept per farm.
            sql = QStringList{QStringLiteral("SELECT R.* FROM efabRacao R"),
                              QStringLiteral("JOIN efabTipoRacao T ON T.cdRacao = R.cdRacao AND T.cdEmpresa = ") + empresa};
            if (!todasAsLinhas) sql << QStringLiteral("WHERE T.") + flag + QStringLiteral(" = 'S'");
        } else if (!todasAsLinhas) {
            // In phase 1, for example, the list becomes the rows of the table where flReproducao =
            // 'S'. When the phase does not narrow, the SQL from ConfiguraConsulta is kept.
            sql = QStringList{QStringLiteral("SELECT * FROM ") + filtro.tabela, QStringLiteral("WHERE ") + flag + QStringLiteral(" = 'S'")};
        }
        break;
    }
}

// A title click works as a switch. On a marked column it removes the mark and lists again without
// a value; on another it asks for a value, marks the column and lists by it. Columns without a
// filter do nothing. The mark is set only after a value has been chosen, so a cancelled dialog
// changes neither marks nor list.
void TfmrManejo::TituloClicado(TvdDBGrid* grade, int coluna) {
    if (!grade) return;
    if (grade->GetOrdemColuna(coluna)) {
        grade->SetOrdemColuna(coluna, false);
        reabreLista(grade, nullptr, {});
        return;
    }
    TPosicoesFiltroManejo posicoes;
    // These columns do not have a fixed place: each Pega method says where it is, and
    // FiltroColunaManejo needs the positions to tell which filter a column index stands for.
    posicoes.funcionarioParto = PegaColunaFuncionarioParto();
    posicoes.localizacaoParto = PegaColunaLocalizacaoParto();
    posicoes.notaVendaLote = PegaColunaNotaVendaLote();
    posicoes.notaCompraLote = PegaColunaNotaCompraLote();
    posicoes.fornecedorCompraLote = PegaColunaFornecedorCompraLote();
    const TFiltroColunaManejo filtro = FiltroColunaManejo(grade->objectName(), coluna, ListEsq->vdItemID(), posicoes);
    if (!filtro.Valido()) return;
    QString valor;
    // EscolheValorColuna, when set, answers in place of the dialog; an empty value is treated as a
    // cancellation with either.
    const bool escolhido = EscolheValorColuna ? EscolheValorColuna(filtro, valor) : escolheValorPadrao(filtro, valor);
    if (!escolhido || valor.isEmpty()) return;
    // One value at a time: a marker left on another column goes.
    for (int i = 0; i < grade->Columns().size(); ++i)
        if (i != coluna) grade->SetOrdemColuna(i, false);
    grade->SetOrdemColuna(coluna, true);
    reabreLista(grade, &filtro, valor);
}

// The grid's list again, with the column's value or, without one, as the item opens it.
void TfmrManejo::reabreLista(TvdDBGrid* grade, const TFiltroColunaManejo* filtro, const QString& valor) {
    TCursorEspera espera;
    TmrCustomSQL& sql = mrSQLFirebird;
    TvdQuery& q = *qyDados;
    const int id = ListEsq->vdItemID();
    const int fase = FaseSelecionada();
    const QString sFase = QString::number(fase);
    const QString nome = grade->objectName();
    const QString tabela = filtro ? filtro->tabela : QString();
    // Gives the value if the filter is on table t and an empty text otherwise, so each query can
    // list its possible parameters without further tests. With a filter on emrRaca and value 7,
    // de("emrRaca") is "7" and de("evdEntidade") is empty.
    const auto de = [&](const char* t) { return tabela == QLatin1String(t) ? valor : QString(); };
    // Lists using ini and fim lose their period while a value is chosen. The sow list and the sale
    // and purchase lists read m_inicio and m_fim instead, and so keep it.
    const QDate ini = filtro ? QDate() : m_inicio, fim = filtro ? QDate() : m_fim;  // a value lists every date
    if (nome == QLatin1String("gridDados")) {
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.cdMatriz = cdMatrizFiltro;
        f.entradaDe = m_inicio;  // the period stays
        f.entradaAte = m_fim;
        f.situacoes = filtro ? QString() : QStringLiteral("A,D,V,M");
        f.ordem = QStringLiteral("M.flSituacao, M.dtEntrada desc, M.Id1");
        f.marras = true;
        f.cdRaca = de("emrRaca");
        f.cdEntidade = de("evdEntidade");
        sql.AbreMatrizesSelecao(q, f);
    } else if (nome == QLatin1String("gridReprodutor")) {
        TFiltroReprodutores f;  // never with the period
        // A boar chosen in the column replaces the one of the saved filter; any other column keeps
        // the saved one.
        f.cdReprodutor = filtro && tabela == QLatin1String("emrReprodutor") ? valor : cdReprodutorFiltro;
        f.racas = de("emrRaca");
        f.cdEntidade = de("evdEntidade");
        if (!filtro) f.situacoes = QStringLiteral("A,D,V,M");
        q.Close();
        sql.RetornaReprodutores(q.SQL(), f);
        q.Open();
    } else if (nome == QLatin1String("gridCobertura")) {
        sql.AbreCoberturas(q, cdMatrizFiltro, ini, fim, de("emrReprodutor"), de("emrFuncionario"));
    } else if (nome == QLatin1String("gridVenda")) {
        sql.RetornaVendas(q, {}, cdMatrizFiltro, cdReprodutorFiltro, de("evdEntidade"), de("evdNota"), PegaTiposVenda(id), m_inicio, m_fim);
    } else if (nome == QLatin1String("gridVacina") || nome == QLatin1String("gridVacinaLote")) {
        // With a column value the saved lot filter is set aside, and a lot is passed just if the
        // value itself is one. Without a value, the saved lot returns for the lot grid alone,
        // because the sow grid's list is not narrowed by lot.
        const QString lote = filtro ? de("emrLote") : (nome == QLatin1String("gridVacinaLote") ? cdLoteFiltro : QString());
        sql.RetornaLancamentosVacina(q, sFase, ini, fim, lote, de("emrVacina"), QStringLiteral("U"), 5);
    } else if (nome == QLatin1String("gridRacao") || nome == QLatin1String("gridRacaoLote")) {
        const QString lote = filtro ? de("emrLote") : (nome == QLatin1String("gridRacaoLote") ? cdLoteFiltro : QString());
        sql.RetornaConsumoRacao(q, sFase, ini, fim, de("efabRacao"), lote, {}, false, 3, {});
    } else if (nome == QLatin1String("gridMaterialLote")) {
        // Sow and lot items share this grid, so the phase, and not the grid's name, decides
        // whether the saved lot filter applies.
        const QString lote = filtro ? de("emrLote") : (fase >= 3 ? cdLoteFiltro : QString());
        sql.RetornaLancamentosMaterial(q, sFase, 3, QStringLiteral("U"), de("emrMaterial"), lote, ini, fim);
    } else if (nome == QLatin1String("gridParto")) {
        sql.AbrePartos(q, cdMatrizFiltro, ini, fim, de("emrFuncionario"), de("emrSala"));
    } else if (nome == QLatin1String("gridDesmame")) {
        sql.RetornaDesmames(q, cdMatrizFiltro, ini, fim, {}, de("emrLote"));
    } else if (nome == QLatin1String("gridVendaLote")) {
        // The item's own sale kinds and its phase stay: a sale list never mixes in other exits.
        q.Close();
        sql.RetornaMovimentosLote(q.SQL(), m_inicio, m_fim, QStringLiteral("V"), fase == 2 ? QStringLiteral("0") : sFase,
                                  cdLoteFiltro, {}, {}, de("evdNota"), de("evdEntidade"), PegaTiposVendaLote(id), 1);
        q.Open();
    } else if (nome == QLatin1String("gridCompraLote")) {
        q.Close();
        sql.RetornaMovimentosLote(q.SQL(), m_inicio, m_fim, QStringLiteral("C"), sFase, cdLoteFiltro, {}, {}, de("evdNota"),
                                  de("evdEntidade"), {}, 1);
        q.Open();
    } else if (nome == QLatin1String("gridMovMatriz")) {
        // Item 28 lists the reproduction sows, item 38 the lactating ones: the room bounds either.
        if (id == 28) sql.RetornaMatrizesLocalizacao(q, cdMatrizFiltro);
        else sql.RetornaMatrizesLactantesParto(q, cdMatrizFiltro, {}, {});
        // The room is applied to the query after the list has been set up, since neither of the
        // two calls above takes a room.
        if (filtro) RestringeListaSala(q, valor);
    }
}

// ---- hand-over to the entry form --------------------------------------------------------------

void TfmrManejo::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    const int id = ListEsq->vdItemID();
    if (auto* fase = qobject_cast<TfmrFormConfirmarCancelarCad*>(formCadastro)) fase->cdFase = FaseSelecionada();
    if (id == 1)
        if (auto* matriz = dynamic_cast<IFormEntradaMatriz*>(formCadastro)) matriz->SetPermiteAlterarEntrada(PermiteAlterarEntrada);
    if ((id == 21 || id == 31 || id == 34) && HistoricoMatrizCarregado)
        if (auto* evento = dynamic_cast<IFormHistoricoMatriz*>(formCadastro)) {
            // The form borrows qyDadosMatriz, which belongs to this screen, and is told not to
            // load the history again, as the guard has just done so. This is done only if the
            // guard reported it loaded.
            evento->SetHistoricoMatriz(qyDadosMatriz);
            evento->SetRecarregaHistorico(false);
        }
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    QAbstractItemView* grade = GetGrid();
    if (grade && grade->isVisible()) grade->setFocus();
    const int linha = LinhaNaTela();
    // For an edit or a deletion the query is moved to the row on screen, since the form reads the
    // current record from it. An insertion leaves the query where it is.
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    const int campo = qyDados->IndiceCampo(cad->CampoChave());
    // The key is kept because the list may be reopened before AtualizaGrid looks for the row
    // again. It is empty when the list has no such field or no row is current.
    m_chaveAntes = (campo >= 0 && linha >= 0) ? qyDados->Valor(linha, campo).toString().trimmed() : QString();
    // The operation, the data and the connection are set before PreparaTela, which needs them to
    // fill the form.
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
}

// Reads an event list again after its form closes and puts the cursor on the row concerned: the
// new one after an insertion, the same one after an edit, or a neighbour after a deletion. The sow
// list, and forms of another class, go to the base. Rows are found by key because their order may
// have changed.
void TfmrManejo::AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    QAbstractItemView* grade = m_gradeAtual;
    if (!cad || !grade || grade == gridDados) return TfvdFormCadGrid2ListBase2002::AtualizaGrid(sender, formCadastro, resultado);
    // Taken before the query is reopened, which can lose the grid's current row.
    const int linhaAntes = grade->currentIndex().row();
    // A form that stays open for the next entry may be left by cancelling after saving some, so a
    // code in the form also counts as a reason to read the list again.
    if (resultado == mrOk || !cad->Codigo().isEmpty()) {
        qyDados->Close();
        qyDados->Open();
    }
    const QString chave = cad->Operacao() == QLatin1Char('I') ? cad->Codigo().trimmed() : m_chaveAntes;
    // Searches for the key in the reopened list and gives -1 if the key is empty, the field is
    // missing or no row has it. The loop does not stop at a match, so of several rows with the
    // same key the last is taken.
    const auto procura = [this, cad, &chave] {
        const int campo = qyDados->IndiceCampo(cad->CampoChave());
        int linha = -1;
        for (int i = 0; campo >= 0 && !chave.isEmpty() && i < qyDados->RecordCount(); ++i)
            if (qyDados->Valor(i, campo).toString().trimmed() == chave) linha = i;
        return linha;
    };
    int linha = procura();
    // an entry saved out of the list's period: the period widens to show it
    if (linha < 0 && cad->Operacao() == QLatin1Char('I') && !chave.isEmpty() && AlargaPeriodoAte([&] { return procura() >= 0; })) {
        linha = procura();
        // Widening the period lists again, so the current grid is read anew instead of relying on
        // the pointer taken at the start.
        grade = m_gradeAtual;
    }
    // When the row is gone, the cursor stays near where it was. After deleting the last of 10
    // rows, the old row 9 is limited to 8, the new last one; with no row before, -1 becomes 0. An
    // empty list leaves the row negative and the method ends.
    if (linha < 0 && qyDados->RecordCount() > 0) linha = qBound(0, linhaAntes, qyDados->RecordCount() - 1);
    if (linha < 0) return;
    // The query and the grid are moved to the same row, because the forms read the query's current
    // record while LinhaNaTela reads the grid's.
    qyDados->MoveTo(linha);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    if (grade->isVisible()) grade->setFocus();
}
