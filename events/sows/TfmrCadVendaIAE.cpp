/*
 * Enters, alters and deletes the sale of a load of sows and boars: the load's own data on the
 * left, its animals on the right. Animais holds the animals, gridAnimal shows them, and the panel
 * of raTipo, seAnimal, seCausa and PesoSaida works on one at a time; EdicaoLinha is 0 while adding
 * and 1 while altering the grid's current row. Choosing an animal fills Anterior from its history,
 * which the date checks, the cause field and the automatic cull rely on. GravaDados writes the
 * load, then brings each row back into the panel and saves from there, so saving depends on the
 * controls and the current row.
 */
#include "events/sows/TfmrCadVendaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Integradora.h"
#include "core/herd/LimitesValidacao.h"
#include "events/sows/LimitesPerdas.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/FormHelpers.h"
#include "core/util/Numeros.h"
#include "core/util/Excecoes.h"
#include "data/herd/LiteraisRebanho.h"
#include "data/herd/VendaMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "events/sows/RecusaOcorrencia.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/OrdemTabulacao.h"
#include "ui/util/FormHelpers.h"
#include "registrations/TfmrCadNotaIAE.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/reports/ItensNota.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {
constexpr int kEsq = 20, kEsqCampo = 155, kDir = 410, kDirCampo = 530, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

// Top of row n, counted from 0 and 27 pixels apart: row 3 lies at kTopo + 44 + 81.
int linhaY(int n) { return kTopo + 44 + n * kLinha; }

// Also moves the field to its place beside the label. The label stops 5 pixels short of it: from
// 20 to a field at 155 it is 130 wide.
TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int x, int xCampo, int y) {
    auto* s = new TvdStaticText(texto, p);
    s->setObjectName(QString::fromLatin1(nome));
    s->setGeometry(x, y, xCampo - x - 5, 21);
    s->SetFocusControl(campo);
    campo->move(xCampo, y);
    return s;
}

// Blank text gives a null QChar, which equals no letter in later comparisons.
QChar letra(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.at(0).toUpper();
}

// The screen and field of the loss a cull cause stands for.
// The exit weight of one animal; the loss rows come from the loss forms.
const TLimiteLido kPesoSaida{{QStringLiteral("fmrCadVendaIAE")}, {0}, QStringLiteral("PesoSaida")};

// The user may register in the screen from a lookup.
bool podeIncluirEm(TvdConnection* conexao, const QString& tela) {
    // Both start as true, so without a connection the registration is allowed.
    bool inclusao = true, alteracao = true;
    if (conexao) RetornaPermissaoTela(*conexao, tela, inclusao, alteracao);
    return inclusao;
}

// Leaves a label's required mark off for a while, restored however the block ends.
class TSemObrigatorio {
public:
    // Two passes on purpose: all marks are read before the first is cleared. In a single pass a
    // label listed twice would be saved the second time as not required and end up that way.
    explicit TSemObrigatorio(std::initializer_list<TvdStaticText*> rotulos) {
        for (TvdStaticText* r : rotulos) m_salvos << qMakePair(r, r->vdRequiredField());
        for (TvdStaticText* r : rotulos) r->SetvdRequiredField(false);
    }
    ~TSemObrigatorio() {
        for (const auto& s : m_salvos) s.first->SetvdRequiredField(s.second);
    }

private:
    QList<QPair<TvdStaticText*, bool>> m_salvos;
};
}  // namespace

TfmrCadVendaIAE::TfmrCadVendaIAE(QWidget* parent) : TfmrBaseOcorrenciaIAE(parent) {
    setObjectName(QStringLiteral("fmrCadVendaIAE"));
    setWindowTitle(QStringLiteral("Venda"));
    SetOperacaoOcorrencia(QLatin1Char('V'));
    SetHistoricoAteAmanha(true);
    QWidget* p = vdPanel1;

    // The load, on the left.
    daVenda = daOcorrencia;
    // daVenda and stdaVenda are the base form's date field and label under new names, not new
    // controls, so whatever the base does with daOcorrencia happens to the sale date.
    daVenda->setObjectName(QStringLiteral("daVenda"));
    stdaVenda = stdaOcorrencia;
    stdaVenda->setObjectName(QStringLiteral("stdaVenda"));
    stdaVenda->setText(QStringLiteral("&Data da venda"));
    stdaVenda->setGeometry(kEsq, linhaY(0), kEsqCampo - kEsq - 5, 21);
    daVenda->move(kEsqCampo, linhaY(0));
    daCarrega = CriaControle<TvdDate>(p, "daCarrega", 100);
    stdaCarrega = rotulo(p, "stdaCarrega", QStringLiteral("Data carrega&mento"), daCarrega, kEsq, kEsqCampo, linhaY(1));
    seEntidade = CriaControle<TvdSearch>(p, "seEntidade", 220);
    vdStaticText1 = rotulo(p, "vdStaticText1", QStringLiteral("&Comprador"), seEntidade, kEsq, kEsqCampo, linhaY(2));
    seNota = CriaControle<TvdSearch>(p, "seNota", 150);
    stNota = rotulo(p, "stNota", QStringLiteral("&Número da nota"), seNota, kEsq, kEsqCampo, linhaY(3));
    ConfiguraPesquisaNota(seNota, QStringLiteral("E"));
    seNota->SetvdFormName(QStringLiteral("fmrCadNotaIAE"));
    btFichaNota = CriaControle<TvdBitBtn>(p, "btFichaNota", 24);
    btFichaNota->setText(QStringLiteral("..."));
    btFichaNota->move(kEsqCampo + 154, linhaY(3));
    moValor = CriaNumero(p, "moValor", 2, 110);
    stValor = rotulo(p, "stValor", QStringLiteral("&Valor"), moValor, kEsq, kEsqCampo, linhaY(4));
    cbPeso = new TvdCheckBox(p);
    cbPeso->setObjectName(QStringLiteral("cbPeso"));
    cbPeso->SetCaption(QStringLiteral("Informar peso individual"));
    cbPeso->setGeometry(kEsq, linhaY(5), 250, 21);
    PesoTotal = CriaNumero(p, "PesoTotal", 2, 110);
    PesoTotal->SetvdMaxValue(1000000);
    stPesoTotal = rotulo(p, "stPesoTotal", QStringLiteral("Peso Tota&l"), PesoTotal, kEsq, kEsqCampo, linhaY(6));
    // Demanded at confirmation only; btAddAnimalClick lifts the mark while animals are being
    // added.
    stPesoTotal->SetvdRequiredField(true);

    gbGTA = new TGroupBox(QStringLiteral("Guia de trânsito animal (GTA)"), p);
    gbGTA->setObjectName(QStringLiteral("gbGTA"));
    gbGTA->setGeometry(kEsq, linhaY(7) + 4, 370, 52);
    edtGTA = CriaControle<TvdEdit>(gbGTA, "edtGTA", 110);
    LimitaPelaColuna(edtGTA, QStringLiteral("emrCargaAnimal"), QStringLiteral("GTA"));
    stGTA = rotulo(gbGTA, "stGTA", QStringLiteral("&GTA"), edtGTA, 10, 50, 22);
    daGTA = CriaControle<TvdDate>(gbGTA, "daGTA", 100);
    stdaGTA = rotulo(gbGTA, "stdaGTA", QStringLiteral("Data"), daGTA, 180, 220, 22);
    gbRetiradaRacao = new TGroupBox(QStringLiteral("Retirada de Ração"), p);
    gbRetiradaRacao->setObjectName(QStringLiteral("gbRetiradaRacao"));
    gbRetiradaRacao->setGeometry(kEsq, gbGTA->y() + gbGTA->height() + 6, 370, 52);
    daRetirada = CriaControle<TvdDate>(gbRetiradaRacao, "daRetirada", 100);
    stdaRetirada = rotulo(gbRetiradaRacao, "stdaRetirada", QStringLiteral("Data"), daRetirada, 10, 50, 22);
    hrRetirada = CriaControle<TvdTime>(gbRetiradaRacao, "hrRetirada", 60);
    sthrRetirada = rotulo(gbRetiradaRacao, "sthrRetirada", QStringLiteral("&Hora"), hrRetirada, 180, 220, 22);

    // The animal being entered and the grid, on the right.
    raTipo->setGeometry(kDir, kTopo, 320, 34);
    stId1->setGeometry(kDir, linhaY(0), kDirCampo - kDir - 5, 21);
    seAnimal->move(kDirCampo, linhaY(0));
    seAnimal->setToolTip(QStringLiteral("Informe a identificação principal do animal"));
    btAddAnimal = CriaControle<TvdBitBtn>(p, "btAddAnimal", 24);
    btAddAnimal->setText(QStringLiteral(">"));
    btAddAnimal->move(kDirCampo + 154, linhaY(0));
    btAddAnimal->hide();
    pnbtAddHint = new TvdPanel(p);
    pnbtAddHint->setObjectName(QStringLiteral("pnbtAddHint"));
    pnbtAddHint->hide();
    CriaCampoCausa(seCausa, stCausa, false);
    stCausa->setText(QStringLiteral("Cau&sa de descarte"));
    stCausa->setGeometry(kDir, linhaY(1), kDirCampo - kDir - 5, 21);
    seCausa->move(kDirCampo, linhaY(1));
    seCausa->resize(220, 21);
    PesoSaida = CriaNumero(p, "PesoSaida", 2, 90);
    PesoSaida->setToolTip(QStringLiteral("Informe o peso de saída"));
    stPeso = rotulo(p, "stPeso", QStringLiteral("&Peso"), PesoSaida, kDir, kDirCampo, linhaY(2));
    stPeso->SetvdRequiredField(true);

    gridAnimal = new QTableWidget(0, cColunas, p);
    gridAnimal->setObjectName(QStringLiteral("gridAnimal"));
    gridAnimal->setGeometry(kDir, linhaY(3) + 4, 340, 190);
    gridAnimal->setHorizontalHeaderLabels({Traduz(QStringLiteral("Brinco")), Traduz(QStringLiteral("Sexo")), Traduz(QStringLiteral("Causa")),
                                           Traduz(QStringLiteral("Peso"))});
    // Widths, headings and the values in atualizaGrade share one column order; a change to one
    // must be made in all three.
    const int larguras[cColunas] = {90, 40, 140, 66};
    for (int c = 0; c < cColunas; ++c) gridAnimal->setColumnWidth(c, larguras[c]);
    gridAnimal->verticalHeader()->hide();
    gridAnimal->verticalHeader()->setDefaultSectionSize(20);
    gridAnimal->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridAnimal->setSelectionMode(QAbstractItemView::SingleSelection);
    gridAnimal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keys pressed in the grid are handled in eventFilter: Enter edits, Delete removes, the arrows
    // move the row.
    gridAnimal->installEventFilter(this);
    connect(gridAnimal, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        // btEditarClick throws when the row's animal cannot be loaded or is refused. The silent
        // abort is caught here because Qt does not support exceptions leaving a slot through its
        // signal code.
        try {
            btEditarClick();
        } catch (const EAbortSilencioso&) {
        }
    });
    btEditar = CriaControle<TvdBitBtn>(p, "btEditar", 24);
    btEditar->setText(QStringLiteral("E"));
    btEditar->move(gridAnimal->x() + gridAnimal->width() + 4, gridAnimal->y());
    btExcluir = CriaControle<TvdBitBtn>(p, "btExcluir", 24);
    btExcluir->setText(QStringLiteral("X"));
    btExcluir->move(btEditar->x(), btEditar->y() + 28);
    lqtAnimais = new QLabel(p);
    lqtAnimais->setObjectName(QStringLiteral("lqtAnimais"));
    lqtAnimais->setGeometry(kDir, gridAnimal->y() + gridAnimal->height() + 2, 200, 18);

    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->setGeometry(kDir, lqtAnimais->y() + 22, 368, 74);
    lbAtencao = new QLabel(gbAtencao);
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setWordWrap(true);
    lbAtencao->setGeometry(10, 18, 348, 52);
    gbAtencao->hide();

    GroupBox1 = new TGroupBox(QStringLiteral("OBSERVAÇÃO"), p);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(kEsq, gbRetiradaRacao->y() + gbRetiradaRacao->height() + 8, 370, 140);
    lbObs1 = new QLabel(GroupBox1);
    lbObs1->setObjectName(QStringLiteral("lbObs1"));
    lbObs1->setWordWrap(true);
    lbObs1->setGeometry(10, 18, 350, 48);
    lbObs2 = new QLabel(GroupBox1);
    lbObs2->setObjectName(QStringLiteral("lbObs2"));
    lbObs2->setWordWrap(true);
    lbObs2->setGeometry(10, 68, 350, 66);
    lbObs2->setText(Traduz(QStringLiteral("É dessa forma que o sistema libera a identificação do animal para ser usada em outro animal da "
                                          "granja. O número que vem depois do \"@\" indica quantas vezes essa identificação já foi usada. "
                                          "(Exemplo: L-123@1, A01@2, 345@3).")));

    for (QLabel* l : {lbObs1, lbObs2, lbAtencao}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
    }

    raTipo->OnClick = [this] { raTipoClick(); };
    seAnimal->vdAfterLookup = [this](QObject*) { seAnimalvdAfterLookup(); };
    seAnimal->vdOnLookupError = [this](QObject*, bool& mostra) { seAnimalvdOnLookupError(mostra); };
    seCausa->vdAfterLookup = [this](QObject*) { seCausavdAfterLookup(); };
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    seNota->EventosCadastro.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { seNotavdOnAfterCreateForm(f); };
    btFichaNota->OnClick = [this] { btFichaNotaClick(); };
    btAddAnimal->OnClick = [this] { btAddAnimalClick(); };
    btEditar->OnClick = [this] { btEditarClick(); };
    btExcluir->OnClick = [this] { btExcluirClick(); };
    cbPeso->OnClick = [this] { cbPesoClick(); };
    connect(moValor, &QLineEdit::textChanged, this, [this] { moValorChange(); });
    // eventFilter needs these three: the weight is checked when it loses focus, the sale date is
    // remembered when it gains focus, and the hint follows the mouse over the add button.
    PesoSaida->installEventFilter(this);
    daVenda->installEventFilter(this);
    btAddAnimal->installEventFilter(this);
    daVenda->OnExit = [this](QObject*) { daVendaExit(); };
    // Follows each change of the text, so the add button appears and vanishes with the content of
    // the animal field.
    connect(seAnimal, &QLineEdit::textChanged, this, [this] { atualizaBotaoAdd(); });

    // The animal's panel stands right of the load's fields: Tab runs through the load's column,
    // then down the animal's panel, never from the animal back to the date.
    OrdemTabulacao({hrRetirada, seAnimal, seCausa, PesoSaida, btAddAnimal, gridAnimal});
    resize(kDir + 400, GroupBox1->y() + GroupBox1->height() + 78);
    PrimeiroControle = daVenda;
}

QString TfmrCadVendaIAE::NomeEvento() const { return RetornaNomeEvento(QLatin1Char('V')); }

void TfmrCadVendaIAE::FormCreate() {
    TfmrBaseOcorrenciaIAE::FormCreate();
    // A value other than 0 would make configuraPesquisas leave out sold animals for new rows and
    // keep the cause field locked in seAnimalvdAfterLookup.
    FlagVariante = 0;
    const QString termo = ContextoGranja.TermoReprodutor();
    // The order counts: btEditarClick and PreencheCampos select index 1 for an animal of kind R
    // and index 0 otherwise.
    raTipo->SetItems({Traduz(QStringLiteral("Fêmea")), Traduz(termo)});
    raTipo->SetItemIndex(0);
    // The term for the male is put in after translation, so one translated text serves whatever
    // term the farm uses.
    lbObs1->setText(Traduz(QStringLiteral("Ao registrar a venda de uma matriz ou %p, o sistema automaticamente acrescentará no final da "
                                          "identificação do animal o símbolo \"@\" e um número."))
                        .replace(QStringLiteral("%p"), termo.toLower()));
    // Only one integrator makes the note compulsory; ValidaCamposObrigatorios also ties its date
    // to the sale date for that integrator.
    stNota->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
    // Brings the weight fields in line with the check box from the start.
    cbPesoClick();
}

void TfmrCadVendaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrVenda"));
    SetCampoChave(QStringLiteral("cdVenda"));
    ControleChave = nullptr;
}

// Loads this screen's limits together with those of the three reproductive losses, because a sale
// whose cause stands for a loss is held to that loss's interval in ValidaIntervaloPerda. The
// weight checks position the same query through LocalizaParametroValidacao.
void TfmrCadVendaIAE::CarregaParametrosValidacao() {
    qyParam.SetConnection(Ciclo.Conexao());
    qyParam.Close();
    const auto par = [](int tipo) {
        // Only the first screen name of the limit is used, so its list must not be empty.
        const TLimiteLido& l = LimitePerdaReprodutiva(tipo);
        return QStringLiteral("(nmTela = ") + TextoSQL(l.nmTelas.first()) + QStringLiteral(" AND nmCampo = ") + TextoSQL(l.nmCampo) +
               QLatin1Char(')');
    };
    qyParam.SQL() = QStringList{QStringLiteral("SELECT * FROM emrParamValidacao"),
                                QStringLiteral("WHERE nmTela = ") + TextoSQL(PegaNomeTela()),
                                QStringLiteral("OR ") + par(TipoOcorrencia::RepeticaoCio),
                                QStringLiteral("OR ") + par(TipoOcorrencia::Aborto),
                                QStringLiteral("OR ") + par(TipoOcorrencia::FalsaPrenhez),
                                QStringLiteral("ORDER BY cdParamValidacao")};
    qyParam.Open();
}

void TfmrCadVendaIAE::PreparaTela() {
    // Creation comes first: FormCreate fills raTipo and sets FlagVariante, and the steps below use
    // both.
    GaranteCriacao();
    TvdConnection* c = Ciclo.Conexao();
    for (TvdSearch* s : {seCausa, seEntidade, seNota}) s->SetvdConnection(c);
    const bool insercao = Operacao() == QLatin1Char('I');
    TPresetPesquisa causa;
    // A search is given a registration form only when the user may include records in it; the
    // buyer's search follows the same rule further down.
    if (podeIncluirEm(c, QStringLiteral("fmrCadCausaIAE"))) causa.vdFormName = QStringLiteral("fmrCadCausaIAE");
    ConfiguraPesquisaCausa(causa, c);
    causa.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
    AplicaPresetPesquisa(seCausa, causa);
    if (causa.vdFormName.isEmpty()) seCausa->SetvdFormName({});
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    if (podeIncluirEm(c, QStringLiteral("fmrCadEntidadeIAE"))) entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    AplicaPresetPesquisa(seEntidade, entidade);
    mrSQLFirebird.RetornaEntidades(seEntidade->Config.vdSQL, false, false, insercao);
    // Only notes of type E are listed, the type seNotavdOnAfterCreateForm gives to a note created
    // from here.
    seNota->Config.vdSQL = ListaSQL::SQLNotas(QStringLiteral("E"), QStringLiteral("dtNota DESC, nuNota"), {}, {});
    carregaCausas(true);

    TfmrBaseOcorrenciaIAE::PreparaTela();
    // every sale row writes its own change-log row
    Ciclo.GravaLogAtivo = false;
    moValor->SetvdSufix(Traduz(QStringLiteral("R$")));
    moValorChange();
    atualizaQuantidade();
    // Deleting works on the whole load, so the animal panel and its buttons go away. The grid
    // stays enabled for looking through the animals, but without the event filter and the double
    // click no key or click can open or remove a row.
    if (Operacao() == QLatin1Char('E')) {
        qyGeral().vdReferentialIntegrity.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{raTipo, stId1, seAnimal, stCausa, seCausa, stPeso, PesoSaida, btAddAnimal, btEditar,
                                                          btExcluir, cbPeso})
            w->hide();
        gridAnimal->setEnabled(true);
        gridAnimal->removeEventFilter(this);
        gridAnimal->disconnect(SIGNAL(cellDoubleClicked(int, int)));
    } else {
        seAnimal->setEnabled(true);
        raTipo->setEnabled(true);
    }
    // EdicaoLinha is set by hand although raTipoClick clears the panel, because LimpaPainel resets
    // it only while the form is visible.
    if (insercao) {
        raTipo->SetItemIndex(0);
        raTipoClick();
        EdicaoLinha = 0;
    }
    btEditar->setToolTip(TraduzSemAtalho(QStringLiteral("Alteração")));
    btExcluir->setToolTip(TraduzSemAtalho(QStringLiteral("Exclusão")));
}

// True while the panel holds a row that already exists in the database. A row added in this
// session has no cdVenda yet and counts as new even when it is being edited.
bool TfmrCadVendaIAE::editandoVendaGravada() const {
    const int l = LinhaAtual();
    return EdicaoLinha == 1 && l >= 0 && !Animais.Linhas.at(l).cdVenda.isEmpty();
}

// An animal of a saved sale already has situation V, so V is admitted while its row is edited;
// otherwise its own search would not find it. The quotes are part of the SQL list.
QString TfmrCadVendaIAE::PegaSituacoesAnimal() {
    return editandoVendaGravada() ? QStringLiteral("'A','D','V'") : QStringLiteral("'A','D'");
}

// Picks the cause list by the animal: flReprodutor for a male, flMarra for a female with a cycle
// count of 0, flMatriz for the others. With no animal chosen yet a female gets flMatriz, so the
// list is loaded again after each choice.
void TfmrCadVendaIAE::carregaCausas(bool somenteAtivas) {
    const bool boar = FlAnimal() == QLatin1Char('R');
    QString coluna = boar ? QStringLiteral("flReprodutor") : QStringLiteral("flMatriz");
    if (!boar && !seAnimal->text().trimmed().isEmpty() && CampoAnimal(QStringLiteral("nuCiclos")) == QLatin1String("0"))
        coluna = QStringLiteral("flMarra");
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, TipoOcorrenciaCausa, coluna, boar ? QLatin1Char('N') : QLatin1Char('S'),
                                              somenteAtivas, {});
}

// The panel is emptied first, so that the new searches and causes are not built around the animal
// of the former kind.
void TfmrCadVendaIAE::raTipoClick() {
    LimpaPainel();
    configuraPesquisas();
}

// Rebuilds the animal and cause searches from the kind, FlagVariante and the row being edited.
// Call it after changing EdicaoLinha or the current row, since editandoVendaGravada reads both.
void TfmrCadVendaIAE::configuraPesquisas() {
    const bool gravada = editandoVendaGravada();
    TmrCustomSQL::TFiltroMatrizesSelecao matrizes;
    matrizes.situacoes = PegaSituacoesAnimal();
    // a live sow is sold empty or pregnant; a dead one's carcass whatever her state was
    if (!gravada && TipoVenda == QLatin1Char('N')) matrizes.estados = QStringLiteral("'V','G'");
    matrizes.marras = true;
    const bool novaLinha = !gravada;
    matrizes.excluiVendidas = FlagVariante != 0 && novaLinha;
    TFiltroReprodutores reprodutores;
    reprodutores.situacoes = PegaSituacoesAnimal();
    reprodutores.somenteNaoVendidos = FlagVariante != 0 && novaLinha;
    // Sows marked for culling come first, then situations in descending order, so V before D
    // before A, and last the trimmed identification.
    ConfiguraPesquisaOcorrencia(matrizes, reprodutores,
                                {QStringLiteral("PreDescarte;") + TraduzSemAtalho(QStringLiteral("Pré-Descarte")) + QStringLiteral(";80")},
                                QStringLiteral("ORDER BY IIF(M.flPreDescarte='S',0,1), M.flSituacao DESC, TRIM(M.Id1)"));
    carregaCausas(true);
}

QString TfmrCadVendaIAE::cdCausa() { return CodigoEscolhido(seCausa, "cdCausa"); }

// Bounded by the list and not by the grid: between Animais.Remove and atualizaGrade the grid still
// has a row the list no longer has. Callers treat -1 as no row.
int TfmrCadVendaIAE::LinhaAtual() const {
    const int l = gridAnimal->currentRow();
    return l >= 0 && l < Animais.Quantidade() ? l : -1;
}

// A row outside the list is ignored, which is what stops the Up key on row 0 and the Down key on
// the last row.
void TfmrCadVendaIAE::PosicionaLinha(int linha) {
    if (linha >= 0 && linha < Animais.Quantidade()) gridAnimal->setCurrentCell(linha, 0);
}

void TfmrCadVendaIAE::atualizaQuantidade() {
    lqtAnimais->setText(TraduzSemAtalho(QStringLiteral("Quantidade")) + QStringLiteral(": ") + QString::number(Animais.Quantidade()));
}

// Redraws all rows from Animais and keeps the selection as near as it can: with row 4 current and
// four rows left, qBound gives row 3; with no current row it gives 0.
void TfmrCadVendaIAE::atualizaGrade() {
    const int atual = gridAnimal->currentRow();
    gridAnimal->setRowCount(Animais.Quantidade());
    for (int i = 0; i < Animais.Quantidade(); ++i) {
        const TAnimalVenda& a = Animais.Linhas.at(i);
        const QString valores[cColunas] = {a.id, QString(a.NmSexo()), a.nmCausa, FormataFloat(2, a.peso)};
        for (int c = 0; c < cColunas; ++c) {
            // The table takes ownership of the item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(valores[c]);
            if (c == cPeso) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridAnimal->setItem(i, c, item);
        }
    }
    if (Animais.Quantidade() > 0) PosicionaLinha(qBound(0, atual, Animais.Quantidade() - 1));
    atualizaQuantidade();
}

// The wording comes from EdicaoLinha and the visibility from the animal's text, so it has to be
// called after either changes.
void TfmrCadVendaIAE::atualizaBotaoAdd() {
    const QString verbo = TraduzSemAtalho(EdicaoLinha == 1 ? QStringLiteral("alterar") : QStringLiteral("inserir"));
    btAddAnimal->setToolTip(Traduz(QStringLiteral("Clique para %s o animal selecionado")).replace(QStringLiteral("%s"), verbo));
    pnbtAddHint->SetCaption(Traduz(QStringLiteral("Tecle ENTER para %s o animal selecionado")).replace(QStringLiteral("%s"), verbo));
    btAddAnimal->setText(EdicaoLinha == 1 ? QStringLiteral("OK") : QStringLiteral(">"));
    btAddAnimal->setVisible(Operacao() != QLatin1Char('E') && !seAnimal->text().trimmed().isEmpty());
}

void TfmrCadVendaIAE::LimpaPainel() {
    // On a hidden form EdicaoLinha keeps its value; callers that need 0 in that case set it
    // themselves.
    if (isVisible()) EdicaoLinha = 0;
    seAnimal->Clear();
    seCausa->Clear();
    PesoSaida->Clear();
    gbAtencao->hide();
    // The previous event belongs to the animal in the panel and must not outlive it, or the next
    // date check would use another animal's history.
    Anterior = TAnteriorVenda();
    // Undoes the locks set by btEditarClick and, for the cause, by seAnimalvdAfterLookup.
    seAnimal->setEnabled(true);
    raTipo->setEnabled(true);
    seCausa->setEnabled(true);
    gridAnimal->setEnabled(true);
    const bool linhas = Animais.Quantidade() > 0 && Operacao() != QLatin1Char('E');
    btEditar->setVisible(linhas);
    btExcluir->setVisible(linhas);
    atualizaQuantidade();
    atualizaBotaoAdd();
}

namespace {
// Gives the cause code of a stored occurrence, or empty text for a negative code, a missing row or
// a NULL cause. The content of q is replaced, so read what is needed from it first.
QString causaDaOcorrencia(TvdQuery& q, int cdOcorrencia) {
    if (cdOcorrencia < 0) return {};
    if (!mrSQLFirebird.Seek(q, QStringLiteral("emrOcorrencia"), {}, {QStringLiteral("cdCausa")}, {QStringLiteral("cdOcorrencia")},
                            {QString::number(cdOcorrencia)}))
        return {};
    const TvdField f = q.FieldByName(QStringLiteral("cdCausa"));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
// A digit flag means that the event's code can be looked up in emrOcorrencia; the code behind a
// letter flag must not be.
bool ehOcorrencia(QChar flag) { return flag.isDigit(); }
}  // namespace

// Runs when an animal is chosen and again when btEditarClick reloads a row. It refuses a
// duplicate, works out Anterior, decides whether the cause may be changed and which one to show,
// then checks the sale date. Either the duplicate or the date check can leave by EAbortSilencioso.
void TfmrCadVendaIAE::seAnimalvdAfterLookup() {
    // The destructor refreshes the add button on each way out, the early return and the exceptions
    // included.
    struct TAoFim {
        TfmrCadVendaIAE* f;
        ~TAoFim() { f->atualizaBotaoAdd(); }
    } aoFim{this};
    if (seAnimal->text().trimmed().isEmpty()) return;
    const QChar fl = FlAnimal();
    const QString animal = CdAnimal();
    // Tested only while adding, since a row being edited is in the list by nature. Kind and code
    // are compared together because sows and males are numbered in separate tables.
    if (EdicaoLinha == 0 && Animais.Contem(fl, animal)) {
        ::MensagemErro(Traduz(QStringLiteral("Este animal já foi adicionado")));
        seAnimal->Clear();
        seCausa->Clear();
        gbAtencao->hide();
        throw EAbortSilencioso();
    }
    Anterior = TAnteriorVenda();
    const int linha = EdicaoLinha == 1 ? LinhaAtual() : -1;
    const TAnimalVenda* registro = linha >= 0 ? &Animais.Linhas.at(linha) : nullptr;
    // novo also covers a row that was added but not saved yet. propria tells that the row has a
    // cull occurrence of its own, the kind gravaAnimal creates along with the sale.
    const bool novo = !registro || registro->cdVenda.isEmpty();
    const bool propria = registro && !registro->cdOcorrencia.isEmpty();
    QList<TLinhaHistoricoVenda> historico;
    TvdQuery& q = qyGeral();
    if (Operacao() != QLatin1Char('E')) {
        const QDate limite = HojePrograma().addDays(1);
        if (fl == QLatin1Char('M')) mrSQLFirebird.PreencheDadosMatriz(q, animal, limite, PegaTipoSaida());
        else mrSQLFirebird.RetornaHistoricoReprodutor(q, animal, limite, PegaTipoSaida());
        // Copied to a list and closed at once, because q is the shared query that
        // causaDaOcorrencia uses again below.
        historico = LeHistoricoVenda(q);
        q.Close();
    }
    // registro is read only when novo is false, which implies it is not null. The row's own sale
    // code goes along so that this sale can be told apart from the earlier events; -1 means there
    // is none.
    Anterior = AnteriorDaVenda(historico, letra(CampoAnimal(QStringLiteral("flSituacao"))), PegaTipoSaida(),
                               novo ? -1 : registro->cdVenda.toInt(), propria);
    if (novo) {
        seCausa->Clear();
        gbAtencao->hide();
    }
    // The cause is locked when an earlier cull already settled it. A new row for a culled animal
    // is locked; a saved row with its own occurrence stays open, as that cull came from this sale;
    // a saved row without one is locked. A FlagVariante other than 0 locks it in each case.
    const bool habilita = !((Anterior.jaDescartado && (novo || !propria)) || FlagVariante != 0);
    seCausa->setEnabled(habilita);
    // The cause's handler is taken off during the search because seCausavdAfterLookup is called
    // once at the end of this method.
    const auto buscaCausa = [&](const QString& causa) {
        const auto depois = seCausa->vdAfterLookup;
        seCausa->vdAfterLookup = nullptr;
        seCausa->PesquisaCodigo(causa);
        seCausa->vdAfterLookup = depois;
    };
    if (!habilita) {
        // the cull that came before gives the cause, and the only one offered
        QString causa = ehOcorrencia(Anterior.flag) ? causaDaOcorrencia(q, Anterior.codigo) : QString();
        // When the last event is no occurrence or carries no cause, the cull's own occurrence is
        // tried. If that has none either, the list and the field stay as they are.
        if (causa.isEmpty()) causa = causaDaOcorrencia(q, Anterior.cdOcorrenciaDescarte);
        if (!causa.isEmpty()) {
            const bool boar = fl == QLatin1Char('R');
            // The list is narrowed to this single cause, inactive ones included, so that a cause
            // retired since the cull can still be shown.
            mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, TipoOcorrenciaCausa,
                                                      boar ? QStringLiteral("flReprodutor") : QStringLiteral("flMatriz"), QLatin1Char('S'),
                                                      false, causa);
            buscaCausa(causa);
        }
    } else {
        // a gilt gets the gilts' causes; a culled animal before may have left one cause alone
        carregaCausas(novo);
    }
    // With the field open and a last event of flag 2, a new row starts with that event's cause,
    // which the user can still change.
    if (novo && (Anterior.flag == QLatin1Char('2') || Anterior.flagDescarte == QLatin1Char('2')) && habilita) {
        QString causa = Anterior.flag == QLatin1Char('2') ? causaDaOcorrencia(q, Anterior.codigo) : QString();
        if (causa.isEmpty() && Anterior.jaDescartado) causa = causaDaOcorrencia(q, Anterior.cdOcorrenciaDescarte);
        if (!causa.isEmpty()) buscaCausa(causa);
    }
    // Possible only now that Anterior is known. The warning box is refreshed last, since the cause
    // may have been set with its handler off.
    ValidaDataAnterior();
    seCausavdAfterLookup();
}

void TfmrCadVendaIAE::seAnimalvdOnLookupError(bool& mostraMensagem) {
    mostraMensagem = true;
    if (!Ciclo.Conexao()) return;
    // The refusal is explained by the rules of a cull, but the text names the sale.
    const TRecusaMatriz r = ExplicaRecusaOcorrencia(*Ciclo.Conexao(), TFormOcorrencia::Descarte, FlAnimal(), seAnimal->text(), NomeEvento());
    if (!r.explicada) return;
    mostraMensagem = false;
    ::MensagemErro(r.texto, r.valores);
}

void TfmrCadVendaIAE::seCausavdAfterLookup() {
    const QString causa = cdCausa();
    // The tests stand in this order so that the loss type is looked up only for a chosen cause and
    // the sow's state is read only when an animal is there. The warning needs both a loss cause
    // and state G.
    const bool perda = !causa.isEmpty() && !seAnimal->text().trimmed().isEmpty() && TipoPerdaDaCausa(causa) != 0 &&
                       CampoAnimal(QStringLiteral("flEstadoReprodutivo")) == QLatin1String("G");
    if (perda) {
        const QString nome = seCausa->RetornaCampo(QStringLiteral("nmCausa")).AsString().trimmed().toLower();
        lbAtencao->setText(Traduz(QStringLiteral("Você está registrando um descarte de matriz por \"%p\".Como a matriz está gestante, a "
                                                 "ocorrência de \"%p\" será gerada automaticamente pelo Mirel."),
                                  QStringLiteral("TEXTO_ATENCAO_PERDA_REPRODUTIVA"))
                               .replace(QStringLiteral("%p"), nome));
    }
    gbAtencao->setVisible(perda);
}

// Refuses a sale dated before the animal's last event; without one of the two dates there is
// nothing to compare. The local recusa shows the message, returns the focus to the date and
// throws, so no line after it runs.
void TfmrCadVendaIAE::ValidaDataAnterior() {
    const QDate data = daVenda->GetData();
    if (!data.isValid() || !Anterior.data.isValid()) return;
    const auto recusa = [&](const QString& mensagem, const QStringList& valores) {
        ::MensagemErro(mensagem, valores);
        if (daVenda->isVisible() && daVenda->isEnabled()) daVenda->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    };
    if (FlAnimal() == QLatin1Char('M') && !CampoAnimal(QStringLiteral("dtEntrada")).isEmpty()) {
        const QDate entrada = seAnimal->RetornaCampo(QStringLiteral("dtEntrada")).AsDate();
        // With entry on day 10, a last event on day 5 and a sale on day 7, the entry is what
        // refuses the sale, although it comes after the event. With the last event on day 15, the
        // test below refuses it and names that event instead.
        if (Anterior.data < entrada && data < entrada)
            recusa(RetornaMensagemEvento(QStringLiteral("E")),
                   {NomeEvento(), Traduz(QStringLiteral("Entrada na Granja")), FormataDataCalendario(false, entrada)});
    }
    // A sale on the same day as the last event passes.
    if (Anterior.data > data)
        recusa(RetornaMensagemEvento(QString(Anterior.flag)), {NomeEvento(), Anterior.operacao, FormataDataCalendario(false, Anterior.data)});
}

// Holds a sow sold for a loss cause to that loss's limits, in days since her last Cobertura. It
// reads the animal and cause from the panel and Anterior from the last lookup, so the row must be
// loaded first.
void TfmrCadVendaIAE::ValidaIntervaloPerda() {
    if (FlAnimal() != QLatin1Char('M') || !daVenda->GetData().isValid()) return;
    const QString animal = CdAnimal(), causa = cdCausa();
    const int tipo = TipoPerdaDaCausa(causa);
    if (animal.isEmpty() || tipo == 0) return;
    const int linha = EdicaoLinha == 1 ? LinhaAtual() : -1;
    const TAnimalVenda* registro = linha >= 0 ? &Animais.Linhas.at(linha) : nullptr;
    // An animal culled earlier gets no new occurrence from this sale, so there is no loss to
    // measure unless the row has an occurrence of its own.
    if (Anterior.jaDescartado && !(registro && !registro->cdOcorrencia.isEmpty())) return;
    // a sow no longer gestating is held only when her row came with a loss cause
    if (CampoAnimal(QStringLiteral("flEstadoReprodutivo")) != QLatin1String("G") &&
        !(registro && TipoPerdaDaCausa(registro->cdCausaAnterior) != 0))
        return;
    TvdQuery& q = qyGeral();
    // With no Cobertura on record there is no interval, and the check ends without a message.
    if (!mrSQLFirebird.RetornaUltimaCoberturaMatriz(q, animal, QDate())) return;
    const QDate cobertura = q.FieldByName(QStringLiteral("Data")).AsDate();
    q.Close();
    // A missing limit row stops the entry instead of letting the sale through unchecked.
    if (!LocalizaCampo(qyParam, LimitePerdaReprodutiva(tipo))) {
        ::MensagemErro(QStringLiteral("Parâmetro de validação não encontrado."));
        throw EAbortSilencioso();
    }
    // From a Cobertura on day 1 to a sale on day 22 the interval is 21. The event's name is found
    // by turning the type into its digit, which holds only for types below 10.
    ValidaLimitesCampo(LimitesDoRegistro(qyParam), daVenda, stdaVenda, static_cast<int>(cobertura.daysTo(daVenda->GetData())),
                       Traduz(QStringLiteral("fêmea")), Traduz(QStringLiteral("Cobertura")), RetornaNomeEvento(QChar(QLatin1Char('0' + tipo))),
                       cobertura);
}

// Asks for confirmation when the sale falls before the end of the animal's waiting period; a sale
// on the end date itself passes without a question. Any answer other than 6 aborts.
void TfmrCadVendaIAE::ValidaCarencia(QChar flAnimal, const QString& cdAnimal, const QDate& data) {
    if (cdAnimal.isEmpty() || !data.isValid()) return;
    const bool matriz = flAnimal == QLatin1Char('M');
    const QDate fim = mrSQLFirebird.RetornaCarenciaAnimal(qyGeral(), {}, data, flAnimal, matriz ? cdAnimal : QString(),
                                                          matriz ? QString() : cdAnimal);
    qyGeral().Close();
    if (!fim.isValid() || !(data < fim)) return;
    const QString texto = matriz ? QStringLiteral("O período de carência para essa matriz ainda não venceu (%p).")
                                 : QStringLiteral("O período de carência para esse reprodutor ainda não venceu (%p).");
    if (MensagemConfirmacao(Traduz(texto) + QStringLiteral("\r\r") + Traduz(QStringLiteral("Deseja registrar a venda mesmo assim?")),
                            {FormataData(true, fim)}) != 6)
        throw EAbortSilencioso();
}

void TfmrCadVendaIAE::btAddAnimalClick() {
    {
        // The total and the note belong to the load and may still be blank at this point. The base
        // check is called by its qualified name because this class's own override would refuse the
        // first animal for the list being empty.
        TSemObrigatorio semTotal{stPesoTotal, stNota};
        TfvdFormBase2002::ValidaCamposObrigatorios();
    }
    const QDate data = daVenda->GetData();
    if (data.isValid()) ValidaIntervaloPerda();
    const bool individual = cbPeso->Checked();
    const QString causa = cdCausa();
    // The waiting period is asked here for new rows only; gravaAnimal asks it again for each row
    // when saving.
    if (EdicaoLinha == 0) {
        if (data.isValid()) ValidaCarencia(FlAnimal(), CdAnimal(), data);
        TAnimalVenda a;
        a.sexo = FlAnimal();
        a.cdAnimal = CdAnimal();
        if (a.sexo == QLatin1Char('M')) {
            a.id = CampoAnimal(QStringLiteral("ID1"));
            a.nuCiclos = CampoAnimal(QStringLiteral("nuCiclos")).toInt();
        } else {
            a.id = CampoAnimal(QStringLiteral("Id1"));
        }
        // The typed text stands in when the lookup gives no identification.
        if (a.id.isEmpty()) a.id = seAnimal->text().trimmed();
        a.nmCausa = seCausa->text().trimmed();
        a.peso = Animais.PesoNovaLinha(individual, PesoSaida->GetValor(), PesoTotal->GetValor());
        // cdCausaAnterior keeps the cause the row came with. Later edits change only cdCausa, and
        // ValidaIntervaloPerda uses the old one for sows no longer in state G.
        a.cdCausa = a.cdCausaAnterior = causa;
        Animais.Linhas << a;
        atualizaGrade();
        PosicionaLinha(Animais.Quantidade() - 1);
    } else {
        const int linha = LinhaAtual();
        if (linha >= 0) {
            // Only the cause and the weight can change, as btEditarClick locks the animal. Without
            // individual weights the stored one is left alone.
            TAnimalVenda& a = Animais.Linhas[linha];
            a.nmCausa = seCausa->text().trimmed();
            a.cdCausa = causa;
            if (individual) a.peso = PesoSaida->GetValor();
        }
        atualizaGrade();
    }
    if (individual) PesoTotal->SetValor(Animais.PesoTotal());
    // Set before LimpaPainel, which would leave it unchanged on a hidden form and would then word
    // the add button for an edit.
    EdicaoLinha = 0;
    LimpaPainel();
    if (seAnimal->isVisible()) seAnimal->setFocus(Qt::OtherFocusReason);
}

// Loads the current row, or the first when none is current, into the panel. Besides the button and
// the grid, daVendaExit and GravaDados call it for each row, so it also has to work without a user
// at the screen.
void TfmrCadVendaIAE::btEditarClick() {
    if (Animais.Quantidade() == 0) {
        if (seAnimal->isVisible() && seAnimal->isEnabled()) seAnimal->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int linha = LinhaAtual() >= 0 ? LinhaAtual() : 0;
    PosicionaLinha(linha);
    const TAnimalVenda a = Animais.Linhas.at(linha);
    raTipo->SetItemIndex(a.sexo == QLatin1Char('R') ? 1 : 0);
    // The order matters: LimpaPainel sets EdicaoLinha back to 0 on a visible form, so 1 comes
    // after it, and configuraPesquisas must already see 1 to admit the sold animal of a saved row.
    LimpaPainel();
    EdicaoLinha = 1;
    configuraPesquisas();
    atualizaBotaoAdd();
    // Locked because LinhaAtual tells which row is being edited; moving the selection would send
    // the changes to another animal.
    gridAnimal->setEnabled(false);
    btEditar->hide();
    // a check of the animal that fails leaves the row in the panel, being edited
    const auto trava = [&] {
        seAnimal->setEnabled(false);
        raTipo->setEnabled(false);
        PesoSaida->SetValor(a.peso);
    };
    try {
        // This search also runs seAnimalvdAfterLookup, which fills Anterior and may throw itself.
        // A result other than 0 is treated as a failed search.
        if (seAnimal->PesquisaCodigo(a.cdAnimal) != 0) throw EAbortSilencioso();
    } catch (...) {
        trava();
        throw;
    }
    trava();
    // Done after the animal, whose lookup rebuilds the cause list and may clear or fill the field;
    // the row's own cause has the last word.
    if (seCausa->isVisible() && !a.cdCausa.isEmpty()) seCausa->PesquisaCodigo(a.cdCausa);
    PesoSaida->SetValor(a.peso);
    atualizaBotaoAdd();
    if (!isVisible()) return;
    // The first control that can be used gets the focus: the cause, or the weight when the cause
    // is locked, or else the add button.
    for (QWidget* w : std::initializer_list<QWidget*>{seCausa, PesoSaida, btAddAnimal})
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TfmrCadVendaIAE::btExcluirClick() {
    const int linha = LinhaAtual();
    if (linha < 0) return;
    // Nothing is deleted from the database here; GravaDados deletes the sales held in
    // Animais.Excluidos.
    Animais.Remove(linha);
    atualizaGrade();
    EdicaoLinha = 0;
    raTipoClick();
    if (cbPeso->Checked()) PesoTotal->SetValor(Animais.PesoTotal());
    LimpaPainel();
}

// Switches between one weight per animal and a single total. With individual weights the total is
// locked and taken from the list, so the two cannot drift apart.
void TfmrCadVendaIAE::cbPesoClick() {
    const bool individual = cbPeso->Checked();
    stPeso->setVisible(individual);
    PesoSaida->setVisible(individual);
    stPesoTotal->setEnabled(!individual);
    PesoTotal->setEnabled(!individual);
    if (individual) PesoTotal->SetValor(Animais.PesoTotal());
}

// Checks one animal's weight against the limits of this screen. Zero passes unchecked, and
// LocalizaParametroValidacao has to place qyParam on the right row before its limits are read.
void TfmrCadVendaIAE::PesoSaidaExit() {
    const double peso = PesoSaida->GetValor();
    if (peso == 0) return;
    LocalizaParametroValidacao(kPesoSaida);
    ValidaLimitesEdicao(LimitesDoRegistro(qyParam), PesoSaida, stPeso, peso, Traduz(QStringLiteral("peso de venda do animal")),
                        QStringLiteral("Kg"), 3);
}

// Only marks the label for a value that is not above zero; it does not block.
void TfmrCadVendaIAE::moValorChange() { stValor->SetvdMostraAlerta(!(moValor->GetValor() > 0)); }

void TfmrCadVendaIAE::daVendaEnter() {
    // back in the field after its entry was refused: the date it was entered with stays
    if (!daVenda->DataValida()) return;
    // daVendaExit compares against this date and checks the animals again only when it has
    // changed.
    m_dataEntrada = daVenda->GetData();
    m_temDataEntrada = true;
}

// A new date can make any row invalid, so each row goes through the panel again. A refusal leaves
// the loop by exception: the refused animal stays in the panel for the user to deal with.
void TfmrCadVendaIAE::daVendaExit() {
    if (SaindoParaCancelar()) return;
    const QDate data = daVenda->GetData();
    // While inserting, the loading date follows the sale date only as long as it is blank, so a
    // typed one is not overwritten.
    if (Operacao() == QLatin1Char('I') && !daCarrega->GetData().isValid() && data.isValid()) daCarrega->SetData(data);
    ValidaDataFutura(daVenda);
    if (!data.isValid() || Animais.Quantidade() == 0 || (m_temDataEntrada && data == m_dataEntrada)) return;
    const int atual = LinhaAtual();
    for (int i = 0; i < Animais.Quantidade(); ++i) {
        PosicionaLinha(i);
        // Must come before the two checks: loading the row is what fills Anterior and the panel
        // fields they read.
        btEditarClick();
        ValidaDataAnterior();
        ValidaIntervaloPerda();
    }
    PosicionaLinha(atual);
    EdicaoLinha = 0;
    LimpaPainel();
    // Recorded only after all rows have passed, so a refused date is not taken as checked.
    m_dataEntrada = data;
    m_temDataEntrada = true;
}

void TfmrCadVendaIAE::seNotavdAfterLookup() {
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    // With a note the buyer comes from the note and the field is locked; without one it is free.
    // The old buyer is cleared even when the note names none.
    seEntidade->setEnabled(nota.isEmpty());
    if (nota.isEmpty()) return;
    seEntidade->Clear();
    const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
    if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    if (Operacao() == QLatin1Char('E') || !isVisible()) return;
    // The buyer is disabled at this point, so the focus normally goes on to the GTA number.
    for (QWidget* w : std::initializer_list<QWidget*>{seEntidade, edtGTA, btConfirmar})
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void TfmrCadVendaIAE::seNotavdOnAfterCreateForm(QWidget* form) {
    auto* nota = qobject_cast<TfmrCadNotaIAE*>(form);
    // Any other kind of form is left alone. For the note form, mode, type and connection are set
    // before its PreparaTela.
    if (!nota) return;
    nota->SetOperacao(QLatin1Char('I'));
    nota->SetTipoNota(QStringLiteral("E"));
    nota->SetConexao(Ciclo.Conexao());
    nota->PreparaTela();
    nota->SetAbertoPelaPesquisa(true);
}

void TfmrCadVendaIAE::btFichaNotaClick() { FichaNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, this); }

void TfmrCadVendaIAE::btConfirmarClick() {
    // Only the difference from the opening value is passed on: a sale opened at 1000 and changed
    // to 1250 passes 250. A false answer ends the confirmation before anything is written.
    if (!ConfirmaValorNotaDaPesquisa(*Ciclo.Conexao(), mrSQLFirebird, seNota, moValor->GetValor() - m_valorAbertura)) return;
    TfmrBaseOcorrenciaIAE::btConfirmarClick();
}

void TfmrCadVendaIAE::ValidaCamposObrigatorios() {
    if (Animais.Quantidade() == 0) {
        ::MensagemErro(Traduz(QStringLiteral("Você precisa adicionar pelo menos 1 animal a venda\r\nSe deseja remover toda a carga use a "
                                             "exclusão da tela anterior")));
        throw EAbortSilencioso();
    }
    // A row under edit still has its changes in the panel, and GravaDados empties the panel before
    // it starts, so they would be lost.
    if (EdicaoLinha == 1) {
        ::MensagemErro(Traduz(QStringLiteral("Antes de confirmar você precisa concluir a alteração do animal %p")), {seAnimal->text().trimmed()});
        throw EAbortSilencioso();
    }
    // An animal chosen but not added would be left out of the sale, hence the question; any answer
    // other than 6 goes back to the form.
    if (!seAnimal->text().trimmed().isEmpty() &&
        MensagemConfirmacao(Traduz(QStringLiteral("Você selecionou o animal %p mas não confirmou, deseja continuar?")),
                            {seAnimal->text().trimmed()}) != 6)
        throw EAbortSilencioso();
    {
        // The panel is normally empty at this point because its animals are in the list, so its
        // marks must not count.
        TSemObrigatorio semPainel{stId1, stCausa, stPeso};
        TfvdFormBase2002::ValidaCamposObrigatorios();
    }
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (EhIntegradora(Integradoras::Pollenta) && !nota.isEmpty()) {
        const TvdField f = seNota->RetornaCampo(QStringLiteral("dtNota"));
        const QDate dtNota = f.IsNull() ? QDate() : f.AsDate();
        // A note without a date gives an invalid QDate, which differs from the sale date and is
        // refused as well.
        if (dtNota != daVenda->GetData()) {
            ::MensagemErro(Traduz(QStringLiteral("A data de venda dos leitões deve ser igual à data da nota fiscal (%p).")),
                           {FormataData(true, dtNota)});
            if (daVenda->isVisible() && daVenda->isEnabled()) daVenda->setFocus(Qt::OtherFocusReason);
            throw EAbortSilencioso();
        }
    }
}

void TfmrCadVendaIAE::LimpaCampos() {
    daVenda->SetData(QDate());
    moValor->Clear();
    daCarrega->SetData(QDate());
    seNota->Clear();
    PesoTotal->Clear();
    seEntidade->Clear();
    seEntidade->setEnabled(true);
    edtGTA->clear();
    daGTA->SetData(QDate());
    daRetirada->SetData(QDate());
    hrRetirada->clear();
    // The list goes first, then the grid redrawn from it, then the panel, whose buttons depend on
    // the number of rows.
    Animais.Limpa();
    atualizaGrade();
    EdicaoLinha = 0;
    LimpaPainel();
    // Makes the next exit from the date field check the animals even if the same date is typed
    // again.
    m_temDataEntrada = false;
    update();
}

// Opened on one sale but loads the whole load it belongs to. A record without a load code, or a
// load with no rows, leaves the form as it is.
void TfmrCadVendaIAE::PreencheCampos() {
    cdCargaAnimal = CampoRegistro(QStringLiteral("cdCargaAnimal"));
    if (cdCargaAnimal.isEmpty()) return;
    TvdQuery& q = qyGeral();
    RetornaCargaVenda(mrSQLFirebird, q, cdCargaAnimal);
    if (q.IsEmpty()) return;
    const auto texto = [&q](const char* campo) {
        const TvdField f = q.FieldByName(QLatin1String(campo));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    const auto data = [&q](const char* campo) {
        const TvdField f = q.FieldByName(QLatin1String(campo));
        return f.IsNull() ? QDate() : f.AsDate();
    };
    q.First();
    // The load's values are taken from the first row and copied to locals before the loop moves
    // on; q is closed before the searches below run.
    const QDate dtVenda = data("dtVenda"), dtCarrega = data("dtCarregamento"), dtGTA = data("dtGTA"), dtRetirada = data("dtRetiradaRacao");
    const double pesoTotal = q.FieldByName(QStringLiteral("qtPesoTotal")).AsFloat();
    // Remembers whether the value was NULL, so that a blank value stays blank instead of showing
    // 0.
    const bool temValor = !q.FieldByName(QStringLiteral("vlTotal")).IsNull();
    const double valor = q.FieldByName(QStringLiteral("vlTotal")).AsFloat();
    const QString entidade = texto("cdEntidade"), nota = texto("cdNota"), gta = texto("GTA");
    const TvdField hora = q.FieldByName(QStringLiteral("hrRetiradaRacao"));
    const QTime hrRetiradaRacao = hora.IsNull() ? QTime() : hora.AsDateTime().time();
    Animais.Limpa();
    for (; !q.Eof(); q.Next()) {
        TAnimalVenda a;
        const bool boar = texto("flAnimal") == QLatin1String("R");
        a.sexo = boar ? QLatin1Char('R') : QLatin1Char('M');
        a.id = texto(boar ? "nmReprodutor" : "nmMatriz");
        a.cdAnimal = texto(boar ? "cdReprodutor" : "cdMatriz");
        // Both start equal; a later difference shows that the user changed the cause.
        a.cdCausa = a.cdCausaAnterior = texto("cdCausa");
        a.nmCausa = a.cdCausa.isEmpty() ? QString() : a.cdCausa + QStringLiteral(" - ") + texto("nmCausa");
        a.peso = q.FieldByName(QStringLiteral("pesoSaida")).AsFloat();
        a.cdVenda = texto("cdVenda");
        a.cdOcorrencia = texto("cdOcorrencia");
        a.nuCiclos = texto("nuCiclos").toInt();
        Animais.Linhas << a;
    }
    q.Close();

    daVenda->SetData(dtVenda);
    PesoTotal->SetValor(pesoTotal);
    if (temValor) moValor->SetValor(valor);
    if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    if (!nota.isEmpty()) {
        // With its handler on, the note's search would replace the load's stored buyer by the
        // note's. The locking that the handler does is therefore repeated below.
        const auto depois = seNota->vdAfterLookup;
        seNota->vdAfterLookup = nullptr;
        seNota->PesquisaCodigo(nota);
        seNota->vdAfterLookup = depois;
    }
    seEntidade->setEnabled(nota.isEmpty());
    daCarrega->SetData(dtCarrega);
    edtGTA->setText(gta);
    daGTA->SetData(dtGTA);
    daRetirada->SetData(dtRetirada);
    if (hrRetiradaRacao.isValid()) hrRetirada->SetHora(hrRetiradaRacao);

    bool diferentes = false;
    // How the weights were entered is inferred: 100 and 98 tick the box, 100 and 100 do not, so
    // equal individual weights reopen as a total.
    for (const TAnimalVenda& a : Animais.Linhas) diferentes = diferentes || a.peso != Animais.Linhas.first().peso;
    cbPeso->SetChecked(diferentes);
    cbPesoClick();
    // With the box unticked the load's stored total is shown, not one worked out from the rows.
    if (!diferentes) PesoTotal->SetValor(pesoTotal);
    seCausa->Clear();
    atualizaGrade();
    const QString escolhida = CampoRegistro(QStringLiteral("cdVenda"));
    for (int i = 0; i < Animais.Quantidade(); ++i)
        if (Animais.Linhas.at(i).cdVenda == escolhida) {
            // The row of the sale the form was opened on becomes the current one, and the panel is
            // set to its kind.
            PosicionaLinha(i);
            raTipo->SetItemIndex(Animais.Linhas.at(i).sexo == QLatin1Char('R') ? 1 : 0);
            raTipoClick();
        }
    m_valorAbertura = moValor->GetValor();
}

// While rows are being saved or deleted the key is that of the last one logged, not of the record
// the form was opened on. TRestaura clears m_ultimaVenda to end this.
QString TfmrCadVendaIAE::PegaValorChave() {
    if (!m_ultimaVenda.isEmpty()) return m_ultimaVenda;
    return TfmrBaseOcorrenciaIAE::PegaValorChave();
}

// Writes one log entry for one sale, for which Ciclo must carry that sale's mode and key. It
// leaves them changed; GravaDados and ExcluiDados put the mode back through TRestaura.
void TfmrCadVendaIAE::gravaLogVenda(QChar operacao, const QString& cdVenda) {
    m_ultimaVenda = cdVenda;
    m_operacaoVenda = operacao;
    Ciclo.Operacao = operacao;
    Ciclo.ValorChaveAtual = cdVenda;
    Ciclo.Codigo = cdVenda;
    Ciclo.GravaLog();
}

void TfmrCadVendaIAE::GravaDados() {
    TfmrBaseOcorrenciaIAE::GravaDados();
    // Kept in a local because gravaLogVenda changes Ciclo.Operacao for each row.
    const QChar modo = Operacao();
    const bool individual = cbPeso->Checked();
    const int n = Animais.Quantidade();
    // Without individual weights the average is held to the same limits: 600 kg for 5 animals is
    // checked as 120. The test on n also keeps the division from zero.
    if (!individual && n > 0) {
        LocalizaParametroValidacao(kPesoSaida);
        ValidaLimitesEdicao(LimitesDoRegistro(qyParam), PesoTotal, stPesoTotal, PesoTotal->GetValor() / n,
                            Traduz(QStringLiteral("peso de venda do animal")), QStringLiteral("Kg"), 10);
    }
    TvdQuery& q = qyGeral();
    // A new load takes the highest code plus one; in an alteration the code read by PreencheCampos
    // stays.
    if (modo == QLatin1Char('I'))
        cdCargaAnimal = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrCargaAnimal"), QStringLiteral("cdCargaAnimal")) + 1);
    TCargaVendaMatriz carga;
    carga.cdCargaAnimal = cdCargaAnimal;
    carga.cdEmpresa = vdAplicacao.GetEmpresa();
    carga.vlTotal = moValor->GetValor();
    carga.qtPesoTotal = PesoTotal->GetValor();
    carga.GTA = edtGTA->text();
    carga.dtGTA = daGTA->GetData();
    carga.dtCarregamento = daCarrega->GetData();
    carga.dtRetiradaRacao = daRetirada->GetData();
    carga.hrRetiradaRacao = hrRetirada->GetHora();
    // Written before the animals, whose sales carry this load's code.
    GravaCargaVendaMatriz(mrSQLFirebird, q, modo, carga);

    EdicaoLinha = 0;
    LimpaPainel();
    // the per-row log and the mode come back however the save ends
    struct TRestaura {
        TfmrCadVendaIAE* f;
        QChar modo;
        ~TRestaura() {
            f->Ciclo.GravaLogAtivo = false;
            f->Ciclo.Operacao = modo;
            f->m_ultimaVenda.clear();
            f->m_gravando = false;
        }
    } restaura{this, modo};
    Ciclo.GravaLogAtivo = true;
    m_gravando = true;
    // gravaAnimal takes the kind, code, cause and weight from the panel, so each row is made
    // current and loaded before its checks and its save. Any of them can throw, which ends the
    // loop.
    for (int i = 0; i < Animais.Quantidade(); ++i) {
        PosicionaLinha(i);
        btEditarClick();
        if (individual) PesoSaidaExit();
        ValidaIntervaloPerda();
        gravaAnimal(i);
    }
    for (const TAnimalVenda& a : Animais.Excluidos) excluiAnimal(a);
    // Has to happen before the end of the method, where TRestaura clears m_ultimaVenda.
    if (!m_ultimaVenda.isEmpty()) SetCodigo(m_ultimaVenda);
    EdicaoLinha = 0;
    LimpaPainel();
}

// Creates the cull that goes with a sale unless the animal was culled before. dtSaida comes back
// as a piece of SQL: the column's own name, which keeps the exit date of the earlier cull, or the
// sale date as a literal. An empty cdOcorrencia tells the caller that no occurrence was written.
void TfmrCadVendaIAE::GravaOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate& data,
                                                const QString& causa, QString& cdOcorrencia) {
    if (Anterior.jaDescartado) {
        dtSaida = QStringLiteral("dtSaida");
        cdOcorrencia.clear();
        return;
    }
    dtSaida = mrSQLFirebird.getFormatedDate(data);
    cdOcorrencia = QString::number(mrSQLFirebird.GetMaxField(qyGeral(), QStringLiteral("emrOcorrencia"), QStringLiteral("cdOcorrencia")) + 1);
    TDescarte d;
    d.modo = QLatin1Char('I');
    d.flAnimal = flAnimal;
    d.cdAnimal = cdAnimal;
    d.cdOcorrencia = cdOcorrencia;
    d.data = data;
    bool ok = false;
    const int c = causa.toInt(&ok);
    // A cause that is not a number, blank included, is passed as -1.
    d.cdCausa = ok ? c : -1;
    d.automatico = true;
    mrSQLFirebird.GravaVendaDescarte(qyGeral(), d);
}

// Moves the row's own cull to the new date and cause. A row without one is left alone and dtSaida
// keeps what the caller put in it, so the exit date of an earlier cull survives. It relies on the
// saved row still being the current one.
void TfmrCadVendaIAE::AlteraOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate& data,
                                                 const QString& causa) {
    const int linha = LinhaAtual();
    if (linha < 0 || Animais.Linhas.at(linha).cdOcorrencia.isEmpty()) return;
    TDescarte d;
    d.modo = QLatin1Char('A');
    d.flAnimal = flAnimal;
    d.cdAnimal = cdAnimal;
    d.cdOcorrencia = Animais.Linhas.at(linha).cdOcorrencia;
    d.data = data;
    bool ok = false;
    const int c = causa.toInt(&ok);
    d.cdCausa = ok ? c : -1;
    d.automatico = true;
    mrSQLFirebird.GravaVendaDescarte(qyGeral(), d);
    dtSaida = mrSQLFirebird.getFormatedDate(data);
}

// The last four arguments are SQL and not values: a column's own name, as in ID1 or flSituacao,
// leaves that column unchanged, while a literal such as 'V' sets it.
void TfmrCadVendaIAE::AtualizaSaidaAnimal(const QString& id1, const QString& situacao, const QString& dtSaida, const QString& pesoSaida) {
    AtualizaSaidaVendaMatriz(mrSQLFirebird, qyGeral(), FlAnimal(), CdAnimal(), id1, situacao, dtSaida, pesoSaida);
}

// Saves one row, as an alteration when it has a cdVenda and as a new sale otherwise. The animal,
// cause and weight come from the panel and the stored codes from the list, so both must stand on
// the same row.
void TfmrCadVendaIAE::gravaAnimal(int linha) {
    const TAnimalVenda a = Animais.Linhas.at(linha);
    const bool individual = cbPeso->Checked();
    const int n = Animais.Quantidade();
    const QDate data = daVenda->GetData();
    const QChar fl = FlAnimal();
    const QString animal = CdAnimal(), causa = cdCausa();
    const double pesoAnimal = individual ? PesoSaida->GetValor() : 0;
    TVendaMatriz v;
    v.flAnimal = fl;
    v.flTipo = TipoVenda;
    v.cdAnimal = animal;
    v.dtVenda = data;
    // Weight and value of one animal are worked out from the mode, the load's totals and the
    // number of rows; without individual weights pesoAnimal goes in as 0.
    v.pesoSaida = PesoSaidaVenda(individual, pesoAnimal, PesoTotal->GetValor(), n);
    v.valor = ValorVendaAnimal(individual, moValor->GetValor(), pesoAnimal, PesoTotal->GetValor(), n);
    v.cdEntidade = CodigoEscolhido(seEntidade, "cdEntidade");
    v.cdNota = CodigoEscolhido(seNota, "cdNota");
    v.cdCausa = causa;
    v.cdCargaAnimal = cdCargaAnimal;
    v.cdEmpresa = vdAplicacao.GetEmpresa();
    // Asked before this animal's first write, so that a refusal leaves none of its records half
    // done.
    ValidaCarencia(fl, animal, data);
    const QString peso = LiteraisRebanho::PositivoOuNulo(mrSQLFirebird, v.pesoSaida);
    TvdQuery& q = qyGeral();
    if (!a.cdVenda.isEmpty()) {
        v.cdVenda = a.cdVenda;
        QString dtSaida = QStringLiteral("dtSaida");
        AlteraOcorrenciaAutomatica(dtSaida, animal, fl, data, causa);
        GravaVendaMatriz(mrSQLFirebird, q, QLatin1Char('A'), v);
        AtualizaSaidaAnimal(QStringLiteral("ID1"), QStringLiteral("flSituacao"), dtSaida, peso);
        gravaLogVenda(QLatin1Char('A'), v.cdVenda);
    } else {
        QString dtSaida, ocorrencia;
        // The cull comes before the sale because the sale row stores its code, which excluiAnimal
        // later passes on for deletion.
        GravaOcorrenciaAutomatica(dtSaida, animal, fl, data, causa, ocorrencia);
        v.cdVenda = ProximoCodigo();
        v.cdOcorrencia = ocorrencia;
        GravaVendaMatriz(mrSQLFirebird, q, QLatin1Char('I'), v);
        const bool matriz = fl == QLatin1Char('M');
        const QString tabela = matriz ? QStringLiteral("emrMatriz") : QStringLiteral("emrReprodutor");
        QString id;
        if (mrSQLFirebird.Seek(q, tabela, {}, {QStringLiteral("ID1")}, {matriz ? QStringLiteral("cdMatriz") : QStringLiteral("cdReprodutor")},
                               {TmrCustomSQL::CodigoSQL(animal)}))
            id = q.FieldByName(QStringLiteral("ID1")).AsString().trimmed();
        // Counted while the animal still has its plain identification. The number goes into the
        // new one, for instance L-123 becoming L-123@1, which frees L-123 for another animal.
        const int sufixo = mrSQLFirebird.ContaIdentificacao(q, tabela, id);
        AtualizaSaidaAnimal(IdentificacaoVendidaSQL(mrSQLFirebird, sufixo), QStringLiteral("'V'"), dtSaida, peso);
        gravaLogVenda(QLatin1Char('I'), v.cdVenda);
    }
}

void TfmrCadVendaIAE::excluiAnimal(const TAnimalVenda& a) {
    // Logged before the deletion, while the sale row still exists.
    gravaLogVenda(QLatin1Char('E'), a.cdVenda);
    ExcluiVendaMatriz(mrSQLFirebird, qyGeral(), a.sexo, a.cdAnimal, a.cdVenda, a.cdOcorrencia, FlagVariante != 0);
}

void TfmrCadVendaIAE::ExcluiDados() {
    if (Animais.Quantidade() > 1 &&
        MensagemConfirmacao(Traduz(QStringLiteral("Todas os lançamentos de venda desta carga serão excluídos.\r\nConfirma a exclusão?\r\n\r\nOBS: "
                                                  "se você quiser excluir a venda de apenas um animal deve editar o lançamento."))) != 6) {
        // as Cancelar: the form closes and nothing is deleted
        QTimer::singleShot(0, this, [this] { close(); });
        // The close is queued on the event loop, so it runs only after this exception has unwound
        // the confirmation.
        throw EAbortSilencioso();
    }
    const QChar modo = Operacao();
    struct TRestaura {
        TfmrCadVendaIAE* f;
        QChar modo;
        ~TRestaura() {
            f->Ciclo.GravaLogAtivo = false;
            f->Ciclo.Operacao = modo;
            f->m_ultimaVenda.clear();
        }
    } restaura{this, modo};
    Ciclo.GravaLogAtivo = true;
    // The sales go first and the load they refer to last. The log is switched on for these rows
    // only, and TRestaura switches it off again.
    for (const TAnimalVenda& a : Animais.Linhas) excluiAnimal(a);
    mrSQLFirebird.SQLDelete(qyGeral(), QStringLiteral("emrCargaAnimal"), {{QStringLiteral("cdCargaAnimal"), TmrCustomSQL::CodigoSQL(cdCargaAnimal)}});
}

bool TfmrCadVendaIAE::eventFilter(QObject* o, QEvent* e) {
    // Event handlers are called by Qt, which does not support exceptions passing through it, so
    // the silent abort of a refused step ends here.
    const auto protegido = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const EAbortSilencioso&) {
        }
    };
    if (o == gridAnimal && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int linha = LinhaAtual();
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: protegido([this] { btEditarClick(); }); break;
        // With no current row linha is -1, so Up asks for row -2 and is ignored while Down goes to
        // row 0.
        case Qt::Key_Up: PosicionaLinha(linha - 1); break;
        case Qt::Key_Down: PosicionaLinha(linha + 1); break;
        case Qt::Key_Delete: protegido([this] { btExcluirClick(); }); break;
        default: break;
        }
        // All key presses in the grid end here, so the table's own keyboard handling, Tab and
        // typed search included, does not see them.
        return true;
    }
    if (o == daVenda && e->type() == QEvent::FocusIn) daVendaEnter();
    // Skipped on the way to Cancelar, so that a weight out of range does not hold back someone who
    // is leaving.
    if (o == PesoSaida && e->type() == QEvent::FocusOut && !SaindoParaCancelar()) protegido([this] { PesoSaidaExit(); });
    if (o == btAddAnimal && e->type() == QEvent::Enter) {
        // The hint is placed anew each time, as wide as its present caption plus 12 pixels,
        // because the caption changes between adding and altering.
        pnbtAddHint->adjustSize();
        pnbtAddHint->setGeometry(btAddAnimal->x() - 120, btAddAnimal->y() + btAddAnimal->height() + 2,
                                 fontMetrics().horizontalAdvance(pnbtAddHint->Caption()) + 12, 20);
        pnbtAddHint->raise();
        pnbtAddHint->show();
    }
    if (o == btAddAnimal && e->type() == QEvent::Leave) pnbtAddHint->hide();
    return TfmrBaseOcorrenciaIAE::eventFilter(o, e);
}

void TfmrCadVendaIAE::FormClose() {
    SetAtualizaContadoresAlerta(true);
    TfmrBaseOcorrenciaIAE::FormClose();
}
