#include "events/hub/TfmrManejo.h"

#include "core/app/GlobaisGranja.h"
#include "events/hub/TfmrFiltroRelFichaLote.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "events/hub/ArvoreManejo.h"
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
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kHintFichaMatriz = QStringLiteral("Pressione esse botão para visualizar a ficha de uma matriz (ALT + F) ");
const QString kHintFichaLote = QStringLiteral("Pressione esse botão para visualizar a ficha de um lote (ALT + F) ");

bool EhUmDe(const QString& valor, const char* letras) { return !valor.isEmpty() && QString::fromLatin1(letras).contains(valor); }

}  // namespace

TfmrManejo::TfmrManejo(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fmrManejo"));
    setWindowTitle(QStringLiteral("Lançamentos"));
    resize(1100, 640);
    qyDadosMatriz = new TvdQuery(vdAplicacao.GetADOConnection(), this);

    Botao1->setText(QStringLiteral("Plantel"));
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

    // The farrowing list and the lot-phase transfer list read best with their own titles.
    gridParto->AddColumn(QStringLiteral("Matriz"), QStringLiteral("Matriz"), 90);
    gridParto->AddColumn(QStringLiteral("Ciclo"), QStringLiteral("Ciclo"), 50);
    gridParto->AddColumn(QStringLiteral("dtInicioParto"), QStringLiteral("Data"), 90);
    gridParto->AddColumn(QStringLiteral("nuVivo"), QStringLiteral("Vivos"), 60);
    gridParto->AddColumn(QStringLiteral("nuNatimorto"), QStringLiteral("Natimortos"), 80);
    gridParto->AddColumn(QStringLiteral("nuMumificado"), QStringLiteral("Mumificados"), 85);
    gridParto->AddColumn(QStringLiteral("PesoMedioNascimento"), QStringLiteral("Peso Médio (kg)"), 100);
    gridParto->AddColumn(QStringLiteral("nmSala"), QStringLiteral("Localização"), 110);
    gridParto->AddColumn(QStringLiteral("nmFuncionario"), QStringLiteral("Funcionário"), 110);
    gridParto->AddColumn(QStringLiteral("Obs"), QStringLiteral("Observação"), 200);
    gridTransfFase->AddColumn(QStringLiteral("dtMovimentacao"), QStringLiteral("Data"), 90);
    gridTransfFase->AddColumn(QStringLiteral("nmLoteAUX"), QStringLiteral("Lote"), 120);
    gridTransfFase->AddColumn(QStringLiteral("nmFaseO"), QStringLiteral("Origem"), 110);
    gridTransfFase->AddColumn(QStringLiteral("nmFaseD"), QStringLiteral("Destino"), 110);
    gridTransfFase->AddColumn(QStringLiteral("QuantAnimais"), QStringLiteral("Quantidade"), 80);
    gridTransfFase->AddColumn(QStringLiteral("PesoF"), QStringLiteral("Peso (kg)"), 80);
    gridTransfFase->AddColumn(QStringLiteral("PesoLeitao"), QStringLiteral("Peso Leitão (kg)"), 100);

    criaBotoesSecundarios();
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spFiltro, spVisualizar, spFicha, spLocalizacaoMatrizes,
                         spBoletimSanitario, spIncluirColetiva})
        guardaDisponibilidade(b);
    // The guard runs after the empty-list check the base already does.
    auto editar = spEditar->OnClick;
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        if (!VerificaPermiteAlterarExcluir(QLatin1Char('A'))) throw EAbortSilencioso();
    };
    auto excluir = spExcluir->OnClick;
    spExcluir->OnClick = [this, excluir] {
        if (excluir) excluir();
        if (!spExcluir->vdFormName().isEmpty() && !VerificaPermiteAlterarExcluir(QLatin1Char('E'))) throw EAbortSilencioso();
    };
    // The group location form gets the phase, the list's connection and its preparation as an
    // entry form that stays open for the next group; the list is read again afterwards.
    spLocalizacaoMatrizes->vdEventos.vdOnAfterCreateForm = [this](QObject* s, QWidget* f) { PreparaFormCadastro(s, f, QLatin1Char('I')); };
    spLocalizacaoMatrizes->vdEventos.vdOnAfterCloseForm = [this](QObject* s, QWidget* f, int) { AtualizaGrid(s, f, mrOk); };
    // The lot card gets the phase shown and the lot of the current row.
    spFicha->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) {
        if (auto* ficha = qobject_cast<TfmrFiltroRelFichaLote*>(f)) {
            ficha->Fase = FaseSelecionada();
            ficha->LotePreSelecionado = ChaveLinhaAtual(QStringLiteral("cdLote"));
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

TvdDBGrid* TfmrManejo::novaGrade(const QString& pagina, const QString& nome) {
    auto* folha = new QWidget;
    folha->setObjectName(pagina);
    auto* lay = new QVBoxLayout(folha);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* g = new TvdDBGrid(folha);
    g->setObjectName(nome);
    g->SetDataSet(qyDados);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    lay->addWidget(g);
    vdPageControl1->addTab(folha, pagina);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& p) {
        const int c = g->indexAt(p).column();
        if (c >= 0) SetColunaClicada(c);
        vdPopupMenu1->popup(g->viewport()->mapToGlobal(p));
    });
    connect(g, &QAbstractItemView::doubleClicked, this, [this] {
        if (spEditar->isVisibleTo(this)) spEditar->click();
    });
    return g;
}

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
    spIncluirColetiva->setToolTip(QStringLiteral("Inclusão coletiva"));
    spLocalizacaoMatrizes->setToolTip(QStringLiteral("Localização de matrizes em grupo"));
    btFichaInvisivel = new TvdSpeedButton(vdPanel1);
    btFichaInvisivel->setObjectName(QStringLiteral("btFichaInvisivel"));
    btFichaInvisivel->setText(QStringLiteral("&F"));
    btFichaInvisivel->setFixedSize(0, 0);
    btFichaInvisivel->OnClick = [this] {
        if (spFicha->isVisibleTo(this)) spFicha->click();
    };
}

// A form that is not part of this build answers with the main window's not-available
// message, whatever button opens it; it opens as soon as its class is registered.
void TfmrManejo::guardaDisponibilidade(TvdBitBtn* botao) {
    auto anterior = botao->OnClick;
    botao->OnClick = [botao, anterior] {
        if (anterior) anterior();
        const QString nome = botao->vdFormName();
        if (nome.isEmpty() || TRegistroFormularios::Registrada(QStringLiteral("T") + RetornaNomeFormMapeado(nome))) return;
        MensagemInformacao(MensagemFuncaoIndisponivel());
        throw EAbortSilencioso();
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
                   {btTerminacao, "TERMINACAO"}, {spFicha, "FICHA_MATRIZ"},    {spLocalizacaoMatrizes, "ALTERNAR"},
                   {spIncluirColetiva, "INCLUIR_ITENS"}};
    for (const auto& i : imagens) {
        const QString n = QString::fromLatin1(i.imagem);
        CarregaBitmapsBotao(i.botao, n, n + QStringLiteral("_OVER"), n + QStringLiteral("_DOWN"));
    }
    CarregaBitmapsBotao(btLeitoesDesc, QStringLiteral("LEITOES_DESC_UP"), QStringLiteral("LEITOES_DESC_OVER"),
                        QStringLiteral("LEITOES_DESC_DOWN"));
    CarregaBitmapsBotao(btHospitalUnico, QStringLiteral("HOSPITAL_UP"), QStringLiteral("HOSPITAL_OVER"),
                        QStringLiteral("HOSPITAL_DOWN"));
    CarregaBitmapsBotao(spBoletimSanitario, QStringLiteral("BT_BOLETIM_UP"), QStringLiteral("BT_BOLETIM_OVER"),
                        QStringLiteral("BT_BOLETIM_DOWN"));
    PeriodoPadrao();
}

void TfmrManejo::PosicionaTela() {
    vdPanel2->resize(190, vdPanel2->height());
    TfvdFormCadGrid2ListBase2002::PosicionaTela();
    btLeitoesDesc->SetvdCaptionAlignment(tvdcaBottom);
}

void TfmrManejo::DispoeControles() {
    TfvdFormCadGrid2ListBase2002::DispoeControles();
    if (!spBoletimSanitario) return;
    spFicha->move(6 * 24, 0);
    spBoletimSanitario->move(vdPanel2->x() - 26, vdPanel2->y());
    spIncluirColetiva->move(vdPanel2->x() - 19 - spIncluirColetiva->width(), vdPanel2->y());
}

int TfmrManejo::PosicaoTitulo() { return vdPanel1->width() / 2 - lbTitulo->width() / 2 + 75; }

void TfmrManejo::TraduzTela() {
    const QString atalho = btFichaInvisivel->text();
    TfvdFormCadGrid2ListBase2002::TraduzTela();
    btFichaInvisivel->setText(atalho);  // Alt+F stays with the card
}

QList<TvdBitBtn*> TfmrManejo::BotoesFase() const {
    return {Botao1, btReproducao, btMaternidade, btPreCreche, btCreche, btRecria, btTerminacao, btLeitoesDesc, btHospitalUnico};
}

TvdBitBtn* TfmrManejo::BotaoFase(int fase) const {
    for (TvdBitBtn* b : BotoesFase())
        if (b->Tag() == fase) return b;
    return nullptr;
}

int TfmrManejo::FaseSelecionada() const {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    return b ? b->Tag() : -1;
}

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

void TfmrManejo::FormShow() {
    TfvdFormCadGrid2ListBase2002::FormShow();
    ConfiguraBotoesFase();
    TvdBitBtn* primeiro = nullptr;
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

void TfmrManejo::pnBotoesvdOnChange() {
    TfvdFormCadGrid2ListBase2002::pnBotoesvdOnChange();
    m_ultimoBotao = pnBotoes->GetSelecionado();
    // Without its picture the chosen phase still stands out.
    for (TvdBitBtn* b : BotoesFase())
        b->setStyleSheet(b == m_ultimoBotao ? QStringLiteral("font-weight: bold; color: #00ADEE;") : QString());
}

// ---- the tree -----------------------------------------------------------------------------------

QString TfmrManejo::NomeIntegradora() const { return ContextoGranja.nmIntegradora; }

void TfmrManejo::CarregaItens() {
    TfvdFormCadGrid2ListBase2002::CarregaItens();
    TvdBitBtn* b = pnBotoes->GetSelecionado();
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

const TGrupoArvoreManejo* TfmrManejo::grupoDaFase(int fase, int grupo) const {
    if (!m_grupos || fase != m_faseArvore) return nullptr;
    for (const TGrupoArvoreManejo& g : *m_grupos)
        if (g.grupo == grupo) return &g;
    return nullptr;
}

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

void TfmrManejo::MostraItem() {
    TfvdFormCadGrid2ListBase2002::MostraItem();
    // The page of the item first, so the dispatch works on the grid the user will see.
    const QString pagina = ListEsq->LinhaDoItem(ListEsq->currentItem()).section(QLatin1Char('#'), 0, 0).trimmed();
    if (pagina.isEmpty()) return;
    for (int i = 0; i < vdPageControl1->count(); ++i)
        if (vdPageControl1->widget(i)->objectName() == pagina) vdPageControl1->setCurrentIndex(i);
}

// ---- the filter ----------------------------------------------------------------------------------

void TfmrManejo::LimpaFiltro() {
    cdMatrizFiltro.clear();
    cdReprodutorFiltro.clear();
    cdLoteFiltro.clear();
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
}

// The saved filter dialogs are not part of this build: their buttons answer as unavailable.
void TfmrManejo::AplicaFiltroSalvo(QWidget*) {}

QString TfmrManejo::MostraGrid(QAbstractItemView* grid, bool, bool, bool, bool periodo) {
    m_gradeAtual = grid;
    IniciaTextoFiltro();
    QString texto;
    if (periodo) PegaTextoFiltro(texto);
    AdicionaTextoFiltro(texto);
    MostraTextoFiltro();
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
    m_gradeAtual = nullptr;
    if (!pnBotoes->GetSelecionado()) return;
    const int fase = FaseSelecionada();
    if (fase <= 2) {
        spFiltro->SetvdFormName(QStringLiteral("fmrFiltroMatriz"));
        spFicha->SetvdFormName(QStringLiteral("fmrFiltroRelFichaMatriz"));
    } else {
        spFiltro->SetvdFormName(PegaFormularioFiltroLote());
        spFicha->SetvdFormName(fase >= 7 && fase <= 9 ? QString() : PegaFormularioFichaLote());
    }
    spFicha->setVisible(!spFicha->vdFormName().isEmpty());
    gridOcorrencia->SetColunaVisivel(QStringLiteral("Aproveitamento"), false);
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelatorio"));
    calculaPeriodo();
    ligaItem(ListEsq->vdItemID(), fase);
    m_formCadastroAtual = spExcluir->vdFormName();
}

void TfmrManejo::ligaItem(int id, int fase) {
    TmrCustomSQL& sql = mrSQLFirebird;
    TvdQuery& q = *qyDados;
    const QDate ini = m_inicio, fim = m_fim;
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

    auto ocorrencia = [&](const QString& form, const QString& tipo, const QString& animal, bool reprodutor) {
        liga(gridOcorrencia, form, true, reprodutor, false, true);
        sql.SelectOcorrencia(q, {}, tipo, animal, cdMatrizFiltro, reprodutor ? cdReprodutorFiltro : QString(), ini, fim);
    };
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
            gridMaterialLote->SetColunaVisivel(QStringLiteral("Lote *"), true);
            sql.RetornaLancamentosMaterial(q, sFase, 3, QStringLiteral("U"), {}, cdLoteFiltro, ini, fim);
            limitaInclusao(g.flConsumoMaterialPelaCompra);
            break;
        case 11:
            SetFormularioCadastro(PegaFormularioTransfSala());
            AbreTransferenciasSala(fase);
            spVisualizar->hide();
            break;
        case 12:
            liga(gridInfoAdd, QStringLiteral("fmrLancInfoAdd"), false, false, true, true);
            sql.RetornaInformacoesAdicionais(q, fase, ini, fim, {}, {}, cdLoteFiltro);
            break;
        default: break;
        }
        return;
    }

    switch (id) {
    case 1: {
        liga(gridDados, PegaFormularioMatriz(), true, false, false, true);
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.cdMatriz = cdMatrizFiltro;
        f.entradaDe = ini;
        f.entradaAte = fim;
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
        q.Close();
        sql.RetornaReprodutores(q.SQL(), f);
        q.Open();
        m_captionData = QStringLiteral("Data de Entrada");
        break;
    }
    case 3: ocorrencia(QStringLiteral("fmrCadPreDescarteMatrizReprodutorIAE"), QStringLiteral("9"), {}, false); break;
    case 4:
        liga(gridReposicaoInterna, QStringLiteral("fmrCadReposicaoInternaIAE"), false, false, true, true);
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
        gridMaterialLote->SetColunaVisivel(QStringLiteral("Lote *"), false);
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
        spIncluirColetiva->setVisible(PermiteMovimentacaoColetiva());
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
        spLocalizacaoMatrizes->move(spExcluir->x(), spExcluir->y());
        spLocalizacaoMatrizes->SetvdFormName(QStringLiteral("fmrMovMatrizGrupoIAE"));
        spLocalizacaoMatrizes->show();
        break;
    case 81:
        SetFormularioCadastro(vdAplicacao.SuperUsuario() ? QStringLiteral("fmrCadAcertoMaternidade") : QString());
        AbreAcertosEstoque();
        break;
    default: break;
    }
}

void TfmrManejo::abreMovimentosLote(TvdDBGrid*, const QString& tipos, const QString& fase, const QString& tiposVenda) {
    TvdQuery& q = *qyDados;
    q.Close();
    mrSQLFirebird.RetornaMovimentosLote(q.SQL(), m_inicio, m_fim, tipos, fase, cdLoteFiltro, {}, {}, {}, {}, tiposVenda, 1);
    q.Open();
}

QString TfmrManejo::PegaFormularioVendaLote(int, int tipo) {
    return tipo == 2 ? QStringLiteral("fmrCadOutrasSaidasLoteIAE") : QStringLiteral("fmrCadVendaLoteIAE");
}

// Maternity sales and declassifications are stored under phase 0.
static QString FaseMovimentos(int fase) { return fase == 2 ? QStringLiteral("0") : QString::number(fase); }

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
    abreMovimentosLote(gridAcertoEstoque, QStringLiteral("X"), QStringLiteral("2"), {});
}

bool TfmrManejo::VerificaPermiteAlterarExcluir(QChar) { return true; }

// ---- hand-over to the entry form --------------------------------------------------------------

void TfmrManejo::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    const int id = ListEsq->vdItemID();
    if (auto* fase = qobject_cast<TfmrFormConfirmarCancelarCad*>(formCadastro)) fase->cdFase = FaseSelecionada();
    if (id == 1)
        if (auto* matriz = dynamic_cast<IFormEntradaMatriz*>(formCadastro)) matriz->SetPermiteAlterarEntrada(PermiteAlterarEntrada);
    if ((id == 21 || id == 31 || id == 34) && HistoricoMatrizCarregado)
        if (auto* evento = dynamic_cast<IFormHistoricoMatriz*>(formCadastro)) {
            evento->SetHistoricoMatriz(qyDadosMatriz);
            evento->SetRecarregaHistorico(false);
        }
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    QAbstractItemView* grade = m_gradeAtual ? m_gradeAtual : GetGrid();
    if (grade && grade->isVisible()) grade->setFocus();
    const int linha = grade ? grade->currentIndex().row() : -1;
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    const int campo = qyDados->IndiceCampo(cad->CampoChave());
    m_chaveAntes = (campo >= 0 && linha >= 0) ? qyDados->Valor(linha, campo).toString().trimmed() : QString();
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
}

void TfmrManejo::AtualizaGrid(QObject* sender, QWidget* formCadastro, int resultado) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    QAbstractItemView* grade = m_gradeAtual;
    if (!cad || !grade || grade == gridDados) return TfvdFormCadGrid2ListBase2002::AtualizaGrid(sender, formCadastro, resultado);
    const int linhaAntes = grade->currentIndex().row();
    if (resultado == mrOk || !cad->Codigo().isEmpty()) {
        qyDados->Close();
        qyDados->Open();
    }
    const QString chave = cad->Operacao() == QLatin1Char('I') ? cad->Codigo().trimmed() : m_chaveAntes;
    const int campo = qyDados->IndiceCampo(cad->CampoChave());
    int linha = -1;
    for (int i = 0; campo >= 0 && !chave.isEmpty() && i < qyDados->RecordCount(); ++i)
        if (qyDados->Valor(i, campo).toString().trimmed() == chave) linha = i;
    if (linha < 0 && qyDados->RecordCount() > 0) linha = qBound(0, linhaAntes, qyDados->RecordCount() - 1);
    if (linha < 0) return;
    qyDados->MoveTo(linha);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    if (grade->isVisible()) grade->setFocus();
}
