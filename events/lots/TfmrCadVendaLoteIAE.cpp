/*
 * Sells animals of one or more lots as a single load. The entry panel works on one row at a time
 * and stages it in cdsGLote, which the grid shows; nothing reaches the database until the confirm.
 * GravaDados then writes the load record and replays each staged row through the same panel and
 * the base's save, marking stored rows as altered or deleted. When the buyer is another farm of
 * the database, every sale gets a linked purchase movement on that farm. The operation the form
 * was opened with is kept in m_operacaoAbertura, because Operacao changes from row to row.
 */
#include "events/lots/TfmrCadVendaLoteIAE.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Integradora.h"
#include "core/herd/LimitesValidacao.h"
#include "core/herd/NomesEventos.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "data/herd/CargaAnimal.h"
#include "data/herd/VendaLoteController.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/OrdemTabulacao.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/herd/ValidacoesRebanho.h"
#include "ui/main/fmrMenu.h"
#include "ui/util/FormHelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <cmath>

namespace {
const TLimiteLido kPesoLeitaoVenda{{QStringLiteral("fmrCadVendaLoteIAE")}, {0, 3, 4, 5, 6, 7, 9}, QStringLiteral("PesoLeitao")};
// The ceiling for the average weight when the current row has no positive lot code. The message in
// PesoTotalExit carries its own literal "200", so the two must be changed together.
constexpr double kPesoMedioMaximoSemLote = 200;

struct TColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};
// The order of this table is the column order of the grid. Other code finds a column through
// Coluna by its field name, but the save's hidden first column and PosicionaLinha count on
// Operacao being column 0. The titles hold accents and are read as UTF-8; the field names are
// plain ASCII.
const TColunaGrade kColunas[] = {{"Operacao", "Operação", 65},      {"nmLote", "Lote", 130}, {"Qtd", "Quantidade", 80},
                                 {"nmCausa", "Causa", 130},           {"Peso", "Peso", 70},    {"nmSalaLote", "Localização", 120}};
constexpr int kNumColunas = int(sizeof(kColunas) / sizeof(kColunas[0]));

// Halves go away from zero: 7.125 with two places becomes 712.5, then 713, then 7.13.
double arredonda(double x, int casas) {
    const double f = std::pow(10.0, casas);
    return std::round(x * f) / f;
}

QString modoTexto(QChar op) {
    return op == QLatin1Char('I')   ? QStringLiteral("Inclusão")
           : op == QLatin1Char('A') ? QStringLiteral("Alteração")
                                    : QStringLiteral("Exclusão");
}
}  // namespace

// ---- the grid's model ------------------------------------------------------------------------

TModeloLinhasVendaLote::TModeloLinhasVendaLote(TLinhasVendaLote& linhas, QObject* parent)
    : QAbstractTableModel(parent), m_linhas(linhas) {}

// A valid parent answers 0 because this is a flat table. The count is that of the visible rows, so
// a stored row marked for removal drops out of the grid while the filter is on.
int TModeloLinhasVendaLote::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : m_linhas.Visiveis(); }
int TModeloLinhasVendaLote::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : kNumColunas; }

QString TModeloLinhasVendaLote::Campo(int coluna) {
    return coluna >= 0 && coluna < kNumColunas ? QString::fromLatin1(kColunas[coluna].campo) : QString();
}

// The comparison ignores case and an unknown name gives -1, so a misspelt field hides no column
// instead of the wrong one.
int TModeloLinhasVendaLote::Coluna(const QString& campo) {
    for (int i = 0; i < kNumColunas; ++i)
        if (campo.compare(QLatin1String(kColunas[i].campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant TModeloLinhasVendaLote::data(const QModelIndex& index, int role) const {
    // The row is tested against the current count because the list changes outside the model, and
    // the view may still hold an index from before the change.
    if (!index.isValid() || index.row() >= m_linhas.Visiveis()) return {};
    const TLinhaVendaLote& l = m_linhas.Visivel(index.row());
    const QString campo = Campo(index.column());
    if (role == Qt::TextAlignmentRole)
        return campo == QLatin1String("Qtd") || campo == QLatin1String("Peso") ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    if (campo == QLatin1String("Operacao")) return l.Operacao;
    if (campo == QLatin1String("nmLote")) return l.nmLote;
    if (campo == QLatin1String("Qtd")) return l.Qtd;
    if (campo == QLatin1String("nmCausa")) return l.nmCausa;
    if (campo == QLatin1String("Peso")) return FormataFloat(2, l.Peso);
    if (campo == QLatin1String("nmSalaLote")) return l.nmSalaLote;
    return {};
}

QVariant TModeloLinhasVendaLote::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kNumColunas) return {};
    return Traduz(QString::fromUtf8(kColunas[section].titulo));
}

// The rows are changed directly in cdsGLote, without the model's insert and remove notices, so the
// view is told to start over. A reset drops the view's current index; callers that care about the
// position call PosicionaLinha afterwards.
void TModeloLinhasVendaLote::Atualiza() {
    beginResetModel();
    endResetModel();
}

// ---- the form ----------------------------------------------------------------------------------

TfmrCadVendaLoteIAE::TfmrCadVendaLoteIAE(QWidget* parent) : TfmrCadCompraVendaBaseIAE(parent) {
    setObjectName(QStringLiteral("fmrCadVendaLoteIAE"));
    setWindowTitle(QStringLiteral("Venda"));
    QWidget* p = vdPanel1;

    rgTipoVenda = new TvdRadioGroup(p);
    rgTipoVenda->setObjectName(QStringLiteral("rgTipoVenda"));
    rgTipoVenda->SetCaption(QStringLiteral(" Tipo de leitão "));
    rgTipoVenda->SetColumns(2);
    rgTipoVenda->SetItems({QStringLiteral("&1 - Normal"), QStringLiteral("&2 - Leitão desclassificado")});
    rgTipoVenda->OnClick = [this] { rgTipoVendaClick(); };

    gbTipoVenda = new TGroupBox(QStringLiteral(" Selecione o destino de venda "), p);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    rbVendaExterna = new TvdRadioButton(QStringLiteral("Venda para clientes externos"), gbTipoVenda);
    rbVendaExterna->setObjectName(QStringLiteral("rbVendaExterna"));
    rbVendaExterna->setGeometry(10, 18, 440, 20);
    rbVendaExterna->setChecked(true);
    rbVendaGranjaMirel = new TvdRadioButton(QStringLiteral("Venda para outra granja cadastrada no Mirel"), gbTipoVenda);
    rbVendaGranjaMirel->setObjectName(QStringLiteral("rbVendaGranjaMirel"));
    rbVendaGranjaMirel->setGeometry(10, 38, 440, 20);
    // Qt emits clicked for the user's click and not for setChecked. Code that checks one of these
    // buttons must therefore call its handler itself, as rgTipoVendaClick does.
    connect(rbVendaExterna, &QRadioButton::clicked, this, [this] { rbVendaExternaClick(); });
    connect(rbVendaGranjaMirel, &QRadioButton::clicked, this, [this] { rbVendaGranjaMirelClick(); });

    stData->setText(QStringLiteral("&Data da venda"));

    seCausa = CriaControle<TvdSearch>(p, "seCausa", 220);
    seCausa->setToolTip(QStringLiteral("Informe a causa da morte"));
    seCausa->vdSearchFormCaption = QStringLiteral("Causa de Morte");
    stCausa = new TvdStaticText(QStringLiteral("Cau&sa"), p);
    stCausa->setObjectName(QStringLiteral("stCausa"));
    stCausa->SetFocusControl(seCausa);
    seCausa->OnExit = [this](QObject*) { seCausaExit(); };
    seCausa->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { seCausavdOnAfterCreateForm(o, f); };

    // the base's weight is the row's weight here; the load's total has its own field
    stPeso->setText(QStringLiteral("&Peso"));
    stPeso->SetvdRequiredField(false);
    // Replaces the exit handler with one that runs the base's weight check and then refreshes the
    // add button and the totals.
    Peso->OnExit = [this](QObject*) { PesoExitVenda(); };

    btAddAnimal = CriaControle<TvdBitBtn>(p, "btAddAnimal", 28);
    btAddAnimal->resize(28, 24);
    btAddAnimal->setToolTip(QStringLiteral("Clique para inserir o animal selecionado"));
    btAddAnimal->OnClick = [this] { btAddAnimalClick(); };
    // The filter watches this button's focus to show and hide the hint under it; on the grid it
    // handles the keys, and on the date it notes the value held when the field is entered.
    btAddAnimal->installEventFilter(this);
    pnbtAddHint = new QLabel(QStringLiteral("Tecle ENTER para inserir o lote selecionado"), p);
    pnbtAddHint->setObjectName(QStringLiteral("pnbtAddHint"));
    pnbtAddHint->setFrameShape(QFrame::Box);
    pnbtAddHint->setAutoFillBackground(true);
    pnbtAddHint->hide();

    cbPeso = new TvdCheckBox(QStringLiteral("Informar peso individual"), p);
    cbPeso->setObjectName(QStringLiteral("cbPeso"));
    cbPeso->OnClick = [this] { cbPesoClick(); };

    // The model works on cdsGLote itself, not on a copy, so a change to the rows shows up only
    // after Atualiza.
    m_modelo = new TModeloLinhasVendaLote(cdsGLote, this);
    gridLote = new QTableView(p);
    gridLote->setObjectName(QStringLiteral("gridLote"));
    gridLote->setModel(m_modelo);
    gridLote->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLote->setSelectionMode(QAbstractItemView::SingleSelection);
    gridLote->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLote->verticalHeader()->hide();
    gridLote->verticalHeader()->setDefaultSectionSize(20);
    for (int i = 0; i < kNumColunas; ++i) gridLote->setColumnWidth(i, kColunas[i].largura);
    // Column 0 tells what will be done with each row and appears only while GravaDados saves an
    // alteration.
    gridLote->setColumnHidden(0, true);
    gridLote->installEventFilter(this);
    connect(gridLote, &QTableView::doubleClicked, this, [this] { gridLoteDblClick(); });

    btEditar = CriaControle<TvdBitBtn>(p, "btEditar", 26);
    btEditar->resize(26, 24);
    btEditar->OnClick = [this] { btEditarClick(); };
    btExcluir = CriaControle<TvdBitBtn>(p, "btExcluir", 26);
    btExcluir->resize(26, 24);
    btExcluir->OnClick = [this] { btExcluirClick(); };
    lqtAnimais = new QLabel(QStringLiteral("Quantidade: 0"), p);
    lqtAnimais->setObjectName(QStringLiteral("lqtAnimais"));
    lbPesoTotal = new QLabel(p);
    lbPesoTotal->setObjectName(QStringLiteral("lbPesoTotal"));

    PesoTotal = CriaNumero(p, "PesoTotal", 2, 100, 12);
    PesoTotal->SetvdSufix(QStringLiteral("kg"));
    PesoTotal->SetvdMaxValue(1000000);
    stPesoTotal = new TvdStaticText(QStringLiteral("Peso Tota&l"), p);
    stPesoTotal->setObjectName(QStringLiteral("stPesoTotal"));
    stPesoTotal->SetFocusControl(PesoTotal);
    stPesoTotal->SetvdRequiredField(true);
    PesoTotal->OnExit = [this](QObject*) { PesoTotalExit(); };
    connect(PesoTotal, &QLineEdit::textChanged, this, [this] { PesoTotalChange(); });

    stEntidade->setText(QStringLiteral("&Comprador"));

    seGranja = CriaControle<TvdSearch>(p, "seGranja", 220);
    seGranja->vdSearchFormCaption = QStringLiteral("Compradores");
    stGranja = new TvdStaticText(QStringLiteral("&Granja"), p);
    stGranja->setObjectName(QStringLiteral("stGranja"));
    stGranja->SetFocusControl(seGranja);
    seLoteDestino = CriaControle<TvdSearch>(p, "seLoteDestino", 220);
    stLoteDestino = new TvdStaticText(QStringLiteral("Lote de des&tino"), p);
    stLoteDestino->setObjectName(QStringLiteral("stLoteDestino"));
    stLoteDestino->SetFocusControl(seLoteDestino);
    pnLocalizacaoLote2 = new TvdPanel(p);
    pnLocalizacaoLote2->setObjectName(QStringLiteral("pnLocalizacaoLote2"));
    seSalaLote2 = CriaControle<TvdSearch>(pnLocalizacaoLote2, "seSalaLote2", 220);
    seSalaLote2->move(130, 2);
    stSalaLote2 = new TvdStaticText(QStringLiteral("Localização destino"), pnLocalizacaoLote2);
    stSalaLote2->setObjectName(QStringLiteral("stSalaLote2"));
    stSalaLote2->setGeometry(0, 2, 125, 21);
    stSalaLote2->SetFocusControl(seSalaLote2);
    pnLocalizacaoLote2->hide();
    seGranja->vdAfterLookup = [this](QObject*) { seGranjavdAfterLookup(); };
    seGranja->vdOnClearButtonClick = [this](QObject*) { seGranjavdAfterLookup(); };
    seLoteDestino->vdAfterLookup = [this](QObject*) { seLoteDestinovdAfterLookup(); };
    seLoteDestino->vdOnClearButtonClick = [this](QObject*) { seLoteDestinovdAfterLookup(); };
    for (TvdSearch* destino : {seLoteDestino, seSalaLote2}) {
        destino->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
            // the new lot or room belongs to the farm that buys
            m_escopoCadastro.reset();
            const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
            if (!granja.isEmpty()) {
                // The scope is held in a member because it must outlive this handler: it lasts
                // from the creation of the registration form to its closing, where the other
                // handler drops it. The reset above ends an earlier scope before a new one begins,
                // and with no farm chosen the form opens in the current one.
                m_escopoCadastro = std::make_unique<TEscopoGranja>();
                m_escopoCadastro->Troca(granja, mrSQLFirebird.RetornaSPSGranja(qyGeral(), granja).left(1));
                qyGeral().Close();
            }
            eventoOnAfterCreateForm(o, f);
        };
        destino->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) {
            m_escopoCadastro.reset();
            eventoOnAfterCloseForm(o, f, r);
        };
    }

    cbGTA = new TvdCheckBox(QStringLiteral("Incluir GTA"), p);
    cbGTA->setObjectName(QStringLiteral("cbGTA"));
    cbGTA->OnClick = [this] { cbGTAClick(); };
    daCarrega = CriaControle<TvdDate>(p, "daCarrega", 100);
    stdaCarrega = new TvdStaticText(QStringLiteral("Data carrega&mento"), p);
    stdaCarrega->setObjectName(QStringLiteral("stdaCarrega"));
    stdaCarrega->SetFocusControl(daCarrega);
    gbGTA = new TGroupBox(QStringLiteral("Guia de trânsito animal (GTA)"), p);
    gbGTA->setObjectName(QStringLiteral("gbGTA"));
    edtGTA = CriaControle<TvdEdit>(gbGTA, "edtGTA", 120);
    LimitaPelaColuna(edtGTA, QStringLiteral("emrCargaAnimal"), QStringLiteral("GTA"));
    daGTA = CriaControle<TvdDate>(gbGTA, "daGTA", 100);
    auto* stGTA = new TvdStaticText(QStringLiteral("&GTA"), gbGTA);
    stGTA->setObjectName(QStringLiteral("stGTA"));
    stGTA->SetFocusControl(edtGTA);
    auto* stDataGTA = new TvdStaticText(QStringLiteral("Data"), gbGTA);
    stDataGTA->setObjectName(QStringLiteral("stDataGTA"));
    stDataGTA->SetFocusControl(daGTA);
    stGTA->setGeometry(10, 22, 40, 21);
    edtGTA->move(50, 22);
    stDataGTA->setGeometry(180, 22, 40, 21);
    daGTA->move(220, 22);
    gbRetiradaRacao = new TGroupBox(QStringLiteral("Retirada de Ração"), p);
    gbRetiradaRacao->setObjectName(QStringLiteral("gbRetiradaRacao"));
    daRetirada = CriaControle<TvdDate>(gbRetiradaRacao, "daRetirada", 100);
    hrRetirada = CriaControle<TvdTime>(gbRetiradaRacao, "hrRetirada", 60);
    auto* stRetirada = new TvdStaticText(QStringLiteral("Data"), gbRetiradaRacao);
    stRetirada->setObjectName(QStringLiteral("stRetirada"));
    stRetirada->SetFocusControl(daRetirada);
    auto* stHora = new TvdStaticText(QStringLiteral("&Hora"), gbRetiradaRacao);
    stHora->setObjectName(QStringLiteral("stHora"));
    stHora->SetFocusControl(hrRetirada);
    stRetirada->setGeometry(10, 22, 40, 21);
    daRetirada->move(50, 22);
    stHora->setGeometry(180, 22, 40, 21);
    hrRetirada->move(220, 22);

    gbTipificacao = new TGroupBox(QStringLiteral(" Informações da Tipificação "), p);
    gbTipificacao->setObjectName(QStringLiteral("gbTipificacao"));
    const auto tipificacao = [this](const char* nome, const QString& rotulo, const QString& sufixo, int decimais, int x, int y) {
        TvdMoney* m = CriaNumero(gbTipificacao, nome, decimais, 80, 10);
        m->SetvdSufix(sufixo);
        auto* st = new TvdStaticText(rotulo, gbTipificacao);
        st->setObjectName(QStringLiteral("st") + QString::fromLatin1(nome));
        st->SetFocusControl(m);
        // The label's width depends on the column: the left one, at x 10, gets 150 and its field
        // starts at 160; the right one, at x 270, gets 80 and its field starts at 350.
        const int largura = x < 100 ? 150 : 80;
        st->setGeometry(x, y, largura, 21);
        m->move(x + largura, y);
        m->OnExit = [this](QObject*) { PesoExitVenda(); };
        return m;
    };
    pesoCarcaca = tipificacao("pesoCarcaca", QStringLiteral("Peso total das carcaça&s"), QStringLiteral("kg"), 2, 10, 22);
    peCarneMagra = tipificacao("peCarneMagra", QStringLiteral("Carne &magra"), QStringLiteral("%"), 2, 10, 49);
    peBonificacao = tipificacao("peBonificacao", QStringLiteral("&Bonif."), QStringLiteral("%"), 2, 270, 22);
    moEspToucinho = tipificacao("moEspToucinho", QStringLiteral("&Esp. touc."), QStringLiteral("mm"), 1, 270, 49);

    seLote->vdAfterLookup = [this](QObject*) { seLotevdAfterLookupVenda(); };
    seLote->vdOnClearButtonClick = [this](QObject*) { seLotevdOnClear(); };
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookupVenda(); };
    daMovimentacao->installEventFilter(this);
    // Goes last because the layout moves controls created all through this constructor.
    montaLayout();
}

TfmrCadVendaLoteIAE::~TfmrCadVendaLoteIAE() = default;

// Two columns: the entry panel over the grid on the left, the load's values on the right.
void TfmrCadVendaLoteIAE::montaLayout() {
    constexpr int xr = 20, xc = 150, linha = 27, xd = 500, xdc = 630;
    // The y of the inherited lot row is the starting point, and y then runs down the left column
    // while yd does the same on the right. Inserting a row means advancing the matching counter,
    // as the controls below it are placed from that value.
    int y = stLote->y();
    rgTipoVenda->setGeometry(xr, y, 430, 40);
    y += 46;
    gbTipoVenda->setGeometry(xr, y, 460, 64);
    // Kept because the right column starts level with the row that follows the destination box,
    // after y has moved on.
    const int yDestino = y;
    y += 70;
    stData->move(xr, y);
    daMovimentacao->move(xc, y);
    y += linha;
    stLote->move(xr, y);
    seLote->move(xc, y);
    btRel->move(xc + 252, y - 1);
    btGrafico->move(xc + 278, y - 1);
    pnLocalizacaoLote->move(0, y + linha - 2);
    y += linha;
    stQuantidade->move(xr, y);
    qtAnimais->move(xc, y);
    y += linha;
    stCausa->setGeometry(xr, y, 125, 21);
    seCausa->move(xc, y);
    y += linha;
    stPeso->move(xr, y);
    Peso->move(xc, y);
    lbPeso->move(xc + Peso->width() + 12, y + 3);
    btAddAnimal->move(xc + 232, y - 28);
    pnbtAddHint->move(btAddAnimal->x(), btAddAnimal->y() + btAddAnimal->height() + 2);
    y += linha + 4;
    gridLote->setGeometry(xr, y, 440, 150);
    btEditar->move(xr + 446, y);
    btExcluir->move(xr + 446, y + 28);
    y += 154;
    lqtAnimais->setGeometry(xr, y, 200, 16);
    lbPesoTotal->setGeometry(xr + 220, y, 220, 16);

    int yd = yDestino + 70;
    cbPeso->setGeometry(xd, yd, 220, 20);
    yd += linha;
    stPesoTotal->setGeometry(xd, yd, 125, 21);
    PesoTotal->move(xdc, yd);
    yd += linha;
    stValor->move(xd, yd);
    moValor->move(xdc, yd);
    yd += linha;
    const int yNota = yd;
    stNota->move(xd, yd);
    seNota->move(xdc, yd);
    btFichaNota->move(seNota->x() + seNota->width() + 4, yd);
    // The farm shares the invoice's row, and the destination lot shares the buyer's. The two
    // destination handlers show one pair and hide the other, so both can stand in the same place.
    stGranja->setGeometry(xd, yd, 125, 21);
    seGranja->move(xdc, yd);
    yd += linha;
    stEntidade->move(xd, yd);
    seEntidade->move(xdc, yd);
    stLoteDestino->setGeometry(xd, yd, 125, 21);
    seLoteDestino->move(xdc, yd);
    pnLocalizacaoLote2->setGeometry(xd, yd + linha, 360, 27);
    Q_UNUSED(yNota);
    // The date now stands above the lot: Tab runs down the entry column as it reads; the lot's
    // report and graph buttons are for the mouse, as the lookup's own buttons.
    OrdemTabulacao({daMovimentacao, seLote, seSalaLote, qtAnimais, seCausa, Peso, btAddAnimal, gridLote});
    btRel->setFocusPolicy(Qt::ClickFocus);
    btGrafico->setFocusPolicy(Qt::ClickFocus);
    yd += 2 * linha;
    cbGTA->setGeometry(xd, yd, 120, 20);
    yd += linha;
    stdaCarrega->setGeometry(xd, yd, 125, 21);
    daCarrega->move(xdc, yd);
    yd += linha;
    gbGTA->setGeometry(xd, yd, 360, 52);
    yd += 56;
    gbRetiradaRacao->setGeometry(xd, yd, 360, 52);
    gbTipificacao->setGeometry(xr, y + 24, 480, 80);
    // The height follows the longer of the two columns, with 80 pixels left beneath it.
    resize(qMax(xd + 380, 880), qMax(y + 24 + 80, yd + 56) + 80);
}

void TfmrCadVendaLoteIAE::FormCreate() {
    TfmrCadCompraVendaBaseIAE::FormCreate();
    // QuantidadeTotal and AtualizaPesoTotal read their sums from these aggregates, so they are
    // switched on before any row is staged.
    cdsGLote.SetAgregadosAtivos(true);
    m_empresaInicial = vdAplicacao.GetEmpresa();
    m_filtroInicial = FiltroEmpresa();
    m_spsInicial = ContextoGranja.flSPS;
    m_editandoLinha = false;
    m_gravando = false;
    m_contaAbate = false;
    CarregaFiguraBotao(btAddAnimal, QStringLiteral("SETA_DIREITA"));
    CarregaFiguraBotao(btEditar, QStringLiteral("BT_EDITAR"));
    CarregaFiguraBotao(btExcluir, QStringLiteral("BT_EXCLUIR"));
}

void TfmrCadVendaLoteIAE::PosicionaSaldo() {
    TfmrCadCompraVendaBaseIAE::PosicionaSaldo();
    // With the room panel hidden the origin's balance stands beside the quantity; with rooms it
    // stays where the base puts it.
    if (pnLocalizacaoLote->isHidden()) lbSaldo->move(qtAnimais->x() + qtAnimais->width() + 10, qtAnimais->y() + 3);
}

void TfmrCadVendaLoteIAE::FormShow() {
    TfmrCadCompraVendaBaseIAE::FormShow();
    // the base puts the labels of its rows back in its own places
    lbPeso->move(Peso->x() + Peso->width() + 12, Peso->y() + 3);
    btFichaNota->move(seNota->x() + seNota->width() + 4, seNota->y());
    // Placed again after the base's FormShow, for the same reason as the two labels above.
    PosicionaSaldo();
}

void TfmrCadVendaLoteIAE::FormClose() {
    cdsGLote.SetAgregadosAtivos(false);
    TfmrCadCompraVendaBaseIAE::FormClose();
}

void TfmrCadVendaLoteIAE::trocaOperacao(QChar op) {
    // A form opened for deletion stays in 'E' whatever the row handlers ask for. Loading or
    // clearing a row would otherwise turn it into an insertion. The save and delete loops go round
    // this by calling SetOperacao directly.
    if (m_operacaoAbertura == QLatin1Char('E')) return;
    SetOperacao(op);
}

// ---- rows ----------------------------------------------------------------------------------------

int TfmrCadVendaLoteIAE::LinhaAtual() const {
    const QModelIndex i = gridLote->currentIndex();
    // With no current index, as after a model reset, the first visible row counts as the current
    // one; -1 comes back only when no row is visible. Callers must test for a negative result
    // before using Visivel.
    if (!i.isValid() || i.row() >= cdsGLote.Visiveis()) return cdsGLote.Visiveis() > 0 ? 0 : -1;
    return i.row();
}

void TfmrCadVendaLoteIAE::PosicionaLinha(int visivel) {
    if (visivel < 0 || visivel >= cdsGLote.Visiveis()) return;
    // Column 1 is used because column 0 is normally hidden. An index outside the visible rows is
    // ignored, which lets callers pass -1 for an empty grid.
    gridLote->setCurrentIndex(m_modelo->index(visivel, 1));
}

// Empty when the room panel is hidden or its field blank, so the rows of a farm without rooms
// carry no room code.
QString TfmrCadVendaLoteIAE::salaDoPainel() const {
    if (pnLocalizacaoLote->isHidden() || seSalaLote->text().trimmed().isEmpty()) return {};
    return CodigoEscolhido(seSalaLote, "cdSala");
}

QString TfmrCadVendaLoteIAE::nomeSalaDoPainel() {
    if (salaDoPainel().isEmpty()) return {};
    return seSalaLote->text().trimmed();
}

bool TfmrCadVendaLoteIAE::TemLote() {
    // Staged rows count as having a lot even when the panel is empty, which is its normal state
    // when the user confirms.
    return !seLote->text().trimmed().isEmpty() || cdsGLote.Visiveis() > 0;
}

// The panel's lot while one is chosen (the balance and the date checks read it), else the
// lot of the selected grid row (the lot card and chart buttons).
QString TfmrCadVendaLoteIAE::PegaCodigoLote() {
    if (!seLote->text().trimmed().isEmpty()) return TfmrCadCompraVendaBaseIAE::PegaCodigoLote();
    const int l = LinhaAtual();
    return l < 0 ? QString() : cdsGLote.Visivel(l).cdLote;
}

QString TfmrCadVendaLoteIAE::PegaNomeLote() {
    if (!seLote->text().trimmed().isEmpty()) return TfmrCadCompraVendaBaseIAE::PegaNomeLote();
    const int l = LinhaAtual();
    return l < 0 ? QString() : cdsGLote.Visivel(l).nmLote;
}

void TfmrCadVendaLoteIAE::CalculaSaldoLote() {
    TfmrCadCompraVendaBaseIAE::CalculaSaldoLote();
    // The balance just read knows nothing of the rows still waiting in the grid, so their animals
    // are taken off it each time it is calculated.
    DescontaQuantidadesGrid();
}

// Takes the staged quantities of the same lot and room off the balance. A row being edited is
// named so that its own quantity is not held against it. During the save the row being written
// plays that part and also marks where the count starts, since the rows before it have been
// written by then and are part of the balance that was read. With no lot in the panel there is no
// balance to correct.
void TfmrCadVendaLoteIAE::DescontaQuantidadesGrid() {
    if (seLote->text().trimmed().isEmpty()) return;
    const QString lote = TfmrCadCompraVendaBaseIAE::PegaCodigoLote();
    const int editada = m_gravando ? m_linhaGravando : (m_editandoLinha ? LinhaAtual() : -1);
    const int inicio = m_gravando ? qMax(0, m_linhaGravando) : 0;
    SetSaldo(::DescontaQuantidadesGrid(GetSaldo(), cdsGLote, lote, PegaCodigoSalaLote(false), editada, inicio));
}

void TfmrCadVendaLoteIAE::AposBloquearAlteracao() {
    // In phases 7 and 9 the base's step runs only while a row is being edited; in the other phases
    // it runs regardless.
    if (m_editandoLinha || (cdFase != 7 && cdFase != 9)) TfmrCadCompraVendaBaseIAE::AposBloquearAlteracao();
}

// Accepts each row by answering 1. GravaLinhaLote reads 0 or less as a refusal, clears the panel
// and aborts without staging the row.
int TfmrCadVendaLoteIAE::ValidaLinhaLote(const QString&, const QString&, const QString&, const QString&, QChar) { return 1; }

// Copies the panel into a row. In edit mode the pointer refers to the row inside the grid's list,
// which is changed in place and keeps its Ativo mark; otherwise a new row is filled and appended
// at the end. The grid is reset before the row is selected because the reset would drop the
// selection.
void TfmrCadVendaLoteIAE::GravaLinhaLote() {
    TLinhaVendaLote nova;
    TLinhaVendaLote* l = nullptr;
    int posicao = -1;
    if (m_editandoLinha) {
        posicao = LinhaAtual();
        if (posicao < 0) return;
        l = &cdsGLote.Visivel(posicao);
    } else {
        const QString lote = TfmrCadCompraVendaBaseIAE::PegaCodigoLote();
        const QString nome = TfmrCadCompraVendaBaseIAE::PegaNomeLote();
        if (ValidaLinhaLote(lote, nome, salaDoPainel(), QStringLiteral("0"), QLatin1Char('I')) <= 0) {
            LimpaLinhaLote();
            throw EAbortSilencioso();
        }
        // Ativo tells the save what to do with a row: 'I' is new and will be inserted, 'A' came
        // from the database and will be updated, and 'E' came from the database and will be
        // deleted.
        nova.Ativo = QLatin1Char('I');
        nova.nmLote = nome;
        nova.cdLote = lote;
        nova.qtdAnterior = 0;
        l = &nova;
    }
    l->Qtd = int(qtAnimais->GetValorInteiro());
    // A hidden cause field is staged as empty, so a cause chosen before the kind of sale was
    // changed does not go with the row.
    l->nmCausa = seCausa->isHidden() ? QString() : seCausa->text().trimmed();
    l->cdCausa = seCausa->isHidden() ? QString() : CodigoEscolhido(seCausa, "cdCausa");
    l->Peso = Peso->GetValor();
    l->cdSalaLote = salaDoPainel();
    l->nmSalaLote = nomeSalaDoPainel();
    if (!m_editandoLinha) posicao = cdsGLote.Acrescenta(nova);
    m_modelo->Atualiza();
    PosicionaLinha(posicao);
}

// Returns the panel to the state in which a new row can be typed. When the phase has a fixed lot,
// that lot stays and only its balance is refreshed; otherwise the lot, the room and the balance
// are emptied and the lot lookup goes back to the list for insertions. The stored values are
// cleared so the next row is not taken for an alteration of the last one.
void TfmrCadVendaLoteIAE::LimpaLinhaLote() {
    // Dropped before the balance is refreshed, since DescontaQuantidadesGrid reads this flag to
    // leave the edited row out of the discount.
    m_editandoLinha = false;
    const bool fixo = !LoteFixoDaFase().isEmpty();
    if (fixo) {
        AtualizaSaldo();
    } else {
        seLote->Clear();
        seLote->setEnabled(m_operacaoAbertura != QLatin1Char('E'));
        LimpaSaldo();
        btRel->setVisible(cdsGLote.Visiveis() > 0);
        btGrafico->setVisible(cdsGLote.Visiveis() > 0);
        ConfiguraPesquisaLote(true);
        seSalaLote->Clear();
        seSalaLote->setEnabled(false);
    }
    qtAnimais->Clear();
    seCausa->Clear();
    Peso->Clear();
    lbPeso->clear();
    // btEditarClick locked the grid for the time of the edit; this is where it opens again.
    gridLote->setEnabled(true);
    btAddAnimal->hide();
    pnbtAddHint->hide();
    Armazenado.cdMovAnimais.clear();
    Armazenado.qtAnimais = 0;
    Armazenado.cdLote.clear();
    trocaOperacao(QLatin1Char('I'));
    AtualizaTotais();
    AtualizaBotaoAdicionar();
}

// Brings the current row into the panel for editing, saving or a new date check. The flag
// m_editandoLinha should be set before the call, because the lot's handler reads it to tell a
// stored row from a new one.
void TfmrCadVendaLoteIAE::CarregaLinhaLote() {
    const int l = LinhaAtual();
    if (l < 0) return;
    // A copy, not a reference: the lookups below run handlers, and the values must not depend on
    // what those do to the rows.
    const TLinhaVendaLote linha = cdsGLote.Visivel(l);
    // The query is tied to the row's own lot, without the situation filter used for insertions, so
    // the lot is found even if it would no longer be offered for a new sale.
    ConfiguraPesquisaLote(false);
    const bool fixo = !LoteFixoDaFase().isEmpty();
    seLote->setEnabled(false);
    // the lookup runs the lot's handler; the fixed lot of phases 7 and 9 is already there
    if (!fixo || seLote->text().trimmed().isEmpty() || TfmrCadCompraVendaBaseIAE::PegaCodigoLote() != linha.cdLote)
        seLote->PesquisaCodigo(linha.cdLote);
    else
        seLotevdAfterLookupVenda();
    seSalaLote->setEnabled(false);
    if (!linha.cdSalaLote.isEmpty() && !pnLocalizacaoLote->isHidden()) {
        // The room is filled after the lot, and the balance is then read again because it depends
        // on both.
        seSalaLote->PesquisaCodigo(linha.cdSalaLote);
        AtualizaSaldo();
    }
    if (!linha.cdCausa.isEmpty())
        seCausa->PesquisaCodigo(linha.cdCausa);
    else
        seCausa->Clear();
    if (linha.Peso > 0)
        Peso->SetValor(linha.Peso);
    else
        Peso->Clear();
    qtAnimais->SetValor(linha.Qtd);
}

// A stored row is only marked 'E', which hides it and leaves the real deletion to GravaDados;
// leaving the form without saving keeps it in the database. A row typed in this session has
// nothing stored and is dropped from the list.
void TfmrCadVendaLoteIAE::RemoveLinhaLote() {
    const int l = LinhaAtual();
    if (l < 0) return;
    TLinhaVendaLote& linha = cdsGLote.Visivel(l);
    if (linha.Ativo == QLatin1Char('A'))
        linha.Ativo = QLatin1Char('E');
    else
        cdsGLote.Remove(l);
    m_modelo->Atualiza();
    // The cursor stays at the same index, on the row that moved up, or goes to the last one:
    // removing index 3 of four rows selects index 2. An emptied grid gives -1, which
    // PosicionaLinha ignores.
    PosicionaLinha(qMin(l, cdsGLote.Visiveis() - 1));
    if (m_editandoLinha)
        LimpaLinhaLote();
    else if (!LoteFixoDaFase().isEmpty())
        AtualizaSaldo();
    else if (!seLote->text().trimmed().isEmpty())
        AtualizaSaldo();
    AtualizaTotais();
    if (seLote->isEnabled())
        seLote->setFocus(Qt::OtherFocusReason);
    else if (qtAnimais->isEnabled())
        qtAnimais->setFocus(Qt::OtherFocusReason);
}

// ---- panel handlers -------------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::seLotevdAfterLookupVenda() {
    // The edit flag and the row index are read before anything is changed. The panel is first put
    // into insertion with no stored movement, and only the edit of a row from the database turns
    // that back into an alteration with its stored values.
    const bool editando = m_editandoLinha;
    const int l = LinhaAtual();
    Armazenado.cdMovAnimais.clear();
    Armazenado.qtAnimais = 0;
    Armazenado.cdLote.clear();
    trocaOperacao(QLatin1Char('I'));
    // False only when a row from the database is being edited, so its cause can be found even if
    // the list for new rows would leave it out.
    const bool somenteAtivas = !editando || (l >= 0 && cdsGLote.Visivel(l).Ativo == QLatin1Char('I'));
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("6"), m_campoCausa, QLatin1Char('N'),
                                              somenteAtivas, {});
    // The base's handler needs the stored movement, quantity, lot, room and date to treat this as
    // an alteration. The quantity is the signed one read from the database, kept in qtdAnterior,
    // and the date is the one the load was opened with, even if the field now shows another.
    if (editando && l >= 0 && cdsGLote.Visivel(l).Ativo != QLatin1Char('I')) {
        const TLinhaVendaLote& linha = cdsGLote.Visivel(l);
        trocaOperacao(QLatin1Char('A'));
        Armazenado.cdMovAnimais = linha.cdMovAnimais;
        Armazenado.qtAnimais = linha.qtdAnterior;
        Armazenado.cdLote = linha.cdLote;
        Armazenado.cdSalaLote = linha.cdSalaLote;
        Armazenado.dtMovimentacao = m_dataCarregada;
    }
    // Runs after the operation and the stored values are settled, because the base works from
    // them.
    TfmrCadCompraVendaBaseIAE::seLotevdAfterLookup();
    AtualizaBotaoAdicionar();
}

void TfmrCadVendaLoteIAE::seLotevdOnClear() {
    // Clearing the lot of a form opened for deletion changes nothing; in the other cases the panel
    // goes back to a plain insertion without a balance.
    if (m_operacaoAbertura == QLatin1Char('E')) return;
    Armazenado.cdMovAnimais.clear();
    Armazenado.qtAnimais = 0;
    Armazenado.cdLote.clear();
    trocaOperacao(QLatin1Char('I'));
    LimpaSaldo();
    AtualizaBotaoAdicionar();
}

// One button serves both functions: it inserts the row in the panel, or closes the edit of an
// existing one. Its picture, its hint and its tooltip change together with m_editandoLinha, and it
// shows only while the panel has a lot and the form was not opened for deletion.
void TfmrCadVendaLoteIAE::AtualizaBotaoAdicionar() {
    const bool comLote = !seLote->text().trimmed().isEmpty();
    btAddAnimal->setVisible(comLote && m_operacaoAbertura != QLatin1Char('E'));
    const bool editando = m_editandoLinha;
    // the hover and pressed pictures follow the function too, not the other one's
    CarregaFiguraBotao(btAddAnimal, editando ? QStringLiteral("BT_OK") : QStringLiteral("SETA_DIREITA"));
    const QString acao = TraduzSemAtalho(editando ? QStringLiteral("alterar") : QStringLiteral("inserir"));
    // The translation is looked up with %s in the text, and only then is the marker turned into
    // %p, the one SubstituiParametros fills. Replacing it earlier would look up a sentence that
    // differs from the translated one.
    pnbtAddHint->setText(SubstituiParametros(Traduz(QStringLiteral("Tecle ENTER para %s o lote selecionado")).replace(QLatin1String("%s"), QLatin1String("%p")), {acao}));
    btAddAnimal->setToolTip(SubstituiParametros(Traduz(QStringLiteral("Clique para %s o lote selecionado")).replace(QLatin1String("%s"), QLatin1String("%p")), {acao}));
    // The label is sized to its text, as its length changes with the action word and the language.
    pnbtAddHint->resize(pnbtAddHint->fontMetrics().horizontalAdvance(pnbtAddHint->text()) + 8, 18);
    pnbtAddHint->setVisible(btAddAnimal->isVisible() && btAddAnimal->hasFocus());
    AtualizaTotais();
}

void TfmrCadVendaLoteIAE::btAddAnimalEnter() {
    pnbtAddHint->move(btAddAnimal->x(), btAddAnimal->y() + btAddAnimal->height() + 2);
    pnbtAddHint->show();
    pnbtAddHint->raise();
}

void TfmrCadVendaLoteIAE::btAddAnimalExit() { pnbtAddHint->hide(); }

void TfmrCadVendaLoteIAE::btAddAnimalClick() {
    // When one weight covers the whole load the row's weight field is hidden, so an old value in
    // it is removed before the row is staged.
    if (m_pesoIndividual == 0) Peso->Clear();
    // The exit checks of the weight and the date are run again here, as focus may reach the button
    // without those fields having been left. The qualified names pick the base's versions: this
    // class's own date exit would go through all the staged rows.
    TfmrCadCompraVendaBaseIAE::PesoExit();
    TfmrCadCompraVendaBaseIAE::daMovimentacaoExit();
    {
        // the load's total weight is asked at the confirm, not for each row
        const bool exigido = stPesoTotal->vdRequiredField();
        stPesoTotal->SetvdRequiredField(false);
        // The destructor puts the required mark back at the end of the block even when the
        // validation below throws. Without it a refused row would leave the total weight or the
        // invoice optional for the confirm.
        struct TRestaura {
            TvdStaticText* st;
            bool v;
            ~TRestaura() { st->SetvdRequiredField(v); }
        } restaura{stPesoTotal, exigido};
        const bool notaExigida = stNota->vdRequiredField();
        stNota->SetvdRequiredField(false);
        TRestaura restauraNota{stNota, notaExigida};
        // The base's checks are called by name because this class's version is for the whole load
        // and refuses an empty grid, which is the state when the first row is added.
        TfmrCadCompraVendaBaseIAE::ValidaCamposObrigatorios();
    }
    // The row is stored before the panel is cleared, since it is read from the panel. An exception
    // in the checks above leaves both the panel and the grid as they were.
    GravaLinhaLote();
    LimpaLinhaLote();
    AposAdicionarLote();
    const bool fixo = !LoteFixoDaFase().isEmpty();
    // A fixed lot with no animals left has no more rows to add, so focus goes on to the first open
    // field of the load: the total weight, the invoice or the buying farm. Otherwise it goes back
    // to the lot, or to the quantity when the lot is locked.
    if (fixo && GetSaldo() <= 0) {
        if (PesoTotal->isEnabled())
            PesoTotal->setFocus(Qt::OtherFocusReason);
        else if (!seNota->isHidden() && seNota->isEnabled())
            seNota->setFocus(Qt::OtherFocusReason);
        else if (!seGranja->isHidden())
            seGranja->setFocus(Qt::OtherFocusReason);
    } else if (seLote->isEnabled()) {
        seLote->setFocus(Qt::OtherFocusReason);
    } else if (qtAnimais->isEnabled()) {
        qtAnimais->setFocus(Qt::OtherFocusReason);
    }
}

void TfmrCadVendaLoteIAE::btEditarClick() {
    if (LinhaAtual() < 0) return;
    // Set before the row is loaded because the lot's handler reads it to restore the stored
    // movement of the row.
    m_editandoLinha = true;
    try {
        CarregaLinhaLote();
    } catch (...) {
        // A row that fails to load would leave the panel half filled and in edit mode; clearing it
        // ends the edit, and the exception then goes on to the caller.
        LimpaLinhaLote();
        if (seLote->isEnabled()) seLote->setFocus(Qt::OtherFocusReason);
        throw;
    }
    // The edited row is known only as the grid's current row, so the grid is locked to keep the
    // selection from moving until LimpaLinhaLote opens it again.
    gridLote->setEnabled(false);
    AtualizaBotaoAdicionar();
    // GravaDados and ExcluiItemVenda also load rows through this method; they stop here, since
    // focus should not jump from field to field during a save.
    if (m_gravando) return;
    for (QWidget* w : {static_cast<QWidget*>(qtAnimais), static_cast<QWidget*>(seCausa), static_cast<QWidget*>(Peso),
                       static_cast<QWidget*>(btAddAnimal)}) {
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void TfmrCadVendaLoteIAE::btExcluirClick() { RemoveLinhaLote(); }
void TfmrCadVendaLoteIAE::gridLoteDblClick() { btEditarClick(); }

bool TfmrCadVendaLoteIAE::gridLoteKeyDown(int tecla) {
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter: btEditarClick(); break;
    case Qt::Key_Up: PosicionaLinha(qMax(0, LinhaAtual() - 1)); break;
    case Qt::Key_Down: PosicionaLinha(qMin(cdsGLote.Visiveis() - 1, LinhaAtual() + 1)); break;
    case Qt::Key_Delete: RemoveLinhaLote(); break;
    default: break;
    }
    // The key counts as handled even when no case matched, so the table view's own keyboard
    // handling does not run as well.
    return true;
}

bool TfmrCadVendaLoteIAE::eventFilter(QObject* o, QEvent* e) {
    if (o == gridLote && e->type() == QEvent::KeyPress) {
        // In a form opened for deletion the arrows still move through the rows, but Enter and
        // Delete do nothing, because the whole load is deleted at the confirm.
        if (m_operacaoAbertura == QLatin1Char('E')) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up) PosicionaLinha(qMax(0, LinhaAtual() - 1));
            if (k == Qt::Key_Down) PosicionaLinha(qMin(cdsGLote.Visiveis() - 1, LinhaAtual() + 1));
            return true;
        }
        // Editing a row from the keyboard may leave by EAbortSilencioso after its message has been
        // shown. It is caught here because an exception must not travel through Qt's event
        // delivery. Other exceptions are not held back.
        try {
            return gridLoteKeyDown(static_cast<QKeyEvent*>(e)->key());
        } catch (const EAbortSilencioso&) {
            return true;
        }
    }
    if (o == btAddAnimal) {
        if (e->type() == QEvent::FocusIn) btAddAnimalEnter();
        if (e->type() == QEvent::FocusOut) btAddAnimalExit();
    }
    // The date held on entry is noted here and compared in daMovimentacaoExit.
    if (o == daMovimentacao && e->type() == QEvent::FocusIn) daMovimentacaoEnter();
    return TfmrCadCompraVendaBaseIAE::eventFilter(o, e);
}

void TfmrCadVendaLoteIAE::seCausaExit() {
    if (saindoParaCancelar()) return;
    TfmrCadCompraVendaBaseIAE::PesoExit();
    AtualizaBotaoAdicionar();
}

void TfmrCadVendaLoteIAE::PesoExitVenda() {
    if (saindoParaCancelar()) return;
    // The base checks the weight first; if it throws, the button and the totals are not refreshed
    // for a refused value.
    TfmrCadCompraVendaBaseIAE::PesoExit();
    AtualizaBotaoAdicionar();
}

void TfmrCadVendaLoteIAE::seCausavdOnAfterCreateForm(QObject*, QWidget* form) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(form);
    if (!cad) return;
    cad->SetOperacao(QLatin1Char('I'));
    cad->SetConexao(Ciclo.Conexao());
    cad->PreparaTela();
    cad->SetAbertoPelaPesquisa(true);
    // The form is known only as a QWidget, so its check boxes are found by object name. One that
    // is missing gives null and is skipped.
    const auto caixa = [form](const char* nome) { return form->findChild<TvdCheckBox*>(QString::fromLatin1(nome)); };
    if (TvdCheckBox* d = caixa("cbDesclassificacao")) {
        d->SetChecked(true);
        d->setEnabled(false);
    }
    TvdCheckBox* leitao = caixa("cbLeitao");
    TvdCheckBox* terminado = caixa("cbTerminado");
    // A cause registered from this sale must fit the list it was opened from. In phase 6 the
    // finished box is set and the piglet box cleared, in the other phases the opposite, and the
    // box that does not apply is locked.
    const bool terminacao = cdFase == 6;
    if (leitao) {
        leitao->SetChecked(!terminacao);
        leitao->setEnabled(!terminacao);
    }
    if (terminado) {
        terminado->SetChecked(terminacao);
        terminado->setEnabled(terminacao);
    }
}

// ---- weights -----------------------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::DefinePesoIndividual(int modo) {
    // Mode 0 means one weight for the whole load, shared among the rows; mode 1 means each row has
    // its own weight and the total is their sum. Only these two move the check box.
    m_pesoIndividual = modo;
    SincronizaCheckPeso();
}

// Rows that all have the same average are taken as a load weighed once, hence mode 0; differing
// averages mean the rows were weighed one by one.
void TfmrCadVendaLoteIAE::DefinePesoMedioUnico(bool mesmaMedia) { DefinePesoIndividual(mesmaMedia ? 0 : 1); }

void TfmrCadVendaLoteIAE::SincronizaCheckPeso() {
    // The handler is taken off while the box is set. Left in place, a change made here could run
    // ConfiguraCamposPeso, which reads the box and comes back to this method.
    const auto evento = std::exchange(cbPeso->OnClick, nullptr);
    if (m_pesoIndividual == 1) cbPeso->SetChecked(true);
    if (m_pesoIndividual == 0) cbPeso->SetChecked(false);
    cbPeso->OnClick = evento;
}

void TfmrCadVendaLoteIAE::LeCheckPeso() { DefinePesoIndividual(cbPeso->Checked() ? 1 : 0); }

void TfmrCadVendaLoteIAE::ConfiguraCamposPeso() {
    // The mode is read from the check box first, so the box decides what is shown from here on.
    LeCheckPeso();
    const bool individual = m_pesoIndividual == 1 || m_pesoIndividual == 3;
    stPeso->setVisible(individual);
    lbPeso->setVisible(individual);
    Peso->setVisible(individual);
    gridLote->setColumnHidden(TModeloLinhasVendaLote::Coluna(QStringLiteral("Peso")), !individual);
    // Only one of the two weights is typed: with a single weight the total is open and required,
    // while with individual weights it is locked and filled from the rows. A form opened for
    // deletion neither opens nor requires it.
    const bool total = m_pesoIndividual == 0;
    stPesoTotal->setEnabled(total);
    PesoTotal->setEnabled(total && m_operacaoAbertura != QLatin1Char('E'));
    stPesoTotal->SetvdRequiredField(total && m_operacaoAbertura != QLatin1Char('E'));
    AtualizaPesoTotal();
}

void TfmrCadVendaLoteIAE::cbPesoClick() { ConfiguraCamposPeso(); }

int TfmrCadVendaLoteIAE::QuantidadeTotal() const {
    // During the save the total is the one frozen at its start. The rows marked for removal come
    // back into the list then, and a total read live could change the share of weight and value
    // given to each row.
    return m_gravando ? m_qtdTotalCongelada : int(cdsGLote.Agregado(QStringLiteral("QtdTotal")));
}

void TfmrCadVendaLoteIAE::AtualizaTotais() {
    const bool comLinhas = cdsGLote.Visiveis() > 0;
    if (seLote->text().trimmed().isEmpty()) {
        btRel->setVisible(comLinhas);
        btGrafico->setVisible(comLinhas);
    }
    rgTipoVenda->setEnabled(m_operacaoAbertura != QLatin1Char('E'));
    // Editing and removing need a row to act on and are not offered when the form was opened for
    // deletion.
    const bool botoes = comLinhas && m_operacaoAbertura != QLatin1Char('E');
    btEditar->setVisible(botoes);
    btEditar->setEnabled(botoes);
    btExcluir->setVisible(botoes);
    btExcluir->setEnabled(botoes);
    AtualizaPesoTotal();
    lqtAnimais->setText(Traduz(QStringLiteral("Quantidade")) + QStringLiteral(": ") + QString::number(QuantidadeTotal()));
}

void TfmrCadVendaLoteIAE::AtualizaPesoTotal() {
    if (m_pesoIndividual == 1) {
        const double soma = cdsGLote.Agregado(QStringLiteral("PesoTotal"));
        // Setting the field emits textChanged, which is connected to PesoTotalChange and would
        // call this method again.
        const QSignalBlocker bloqueio(PesoTotal);
        if (soma > 0)
            PesoTotal->SetValor(soma);
        else
            PesoTotal->Clear();
    }
    const int quantidade = QuantidadeTotal();
    // The average shown is the total over all animals of the load: 1000 kg over 42 animals is
    // 23.81. With no animals it is 0, which also avoids the division.
    const double media = quantidade > 0 ? arredonda(PesoTotal->GetValor() / quantidade, 2) : 0;
    lbPesoTotal->setText(TextoPesoMedio(media));
}

void TfmrCadVendaLoteIAE::PesoTotalChange() { AtualizaPesoTotal(); }

void TfmrCadVendaLoteIAE::PesoTotalExit() {
    if (saindoParaCancelar()) return;
    const int quantidade = QuantidadeTotal();
    const double peso = PesoTotal->GetValor();
    // Without animals or weight there is no average to test, so only the label is refreshed.
    if (quantidade <= 0 || peso <= 0) {
        AtualizaPesoTotal();
        return;
    }
    const double media = arredonda(peso / quantidade, 2);
    const int l = LinhaAtual();
    const qint64 lote = l < 0 ? 0 : cdsGLote.Visivel(l).cdLote.toLongLong();
    // The current row chooses the limit. A lot code below 1 gets the fixed ceiling: 8500 kg over
    // 40 animals is 212.5 and is refused. A positive code goes through the limits read from the
    // parameters.
    if (lote < 1) {
        if (media > kPesoMedioMaximoSemLote) {
            ::MensagemErro(Traduz(QStringLiteral("%p: você registrou um valor de %p. O valor máximo permitido é de %p.")),
                           {Traduz(QStringLiteral("Peso médio dos leitões")), TextoNumeroMensagem(media) + QLatin1Char(' ') + Traduz(QStringLiteral("kg")),
                            QStringLiteral("200 ") + Traduz(QStringLiteral("kg"))});
            if (PesoTotal->isEnabled()) PesoTotal->setFocus(Qt::OtherFocusReason);
            throw EAbortSilencioso();
        }
    } else {
        ValidaPesoMedio(media);
    }
    lbPesoTotal->setText(TextoPesoMedio(media));
}

void TfmrCadVendaLoteIAE::ValidaPesoMedio(double media) {
    // With no parameter row for this screen the average is accepted as it is.
    if (!PosicionaParametro(kPesoLeitaoVenda)) return;
    ValidaLimitesEdicao(LimitesDoRegistro(qyParam), Peso, stPeso, media, Traduz(QStringLiteral("Peso médio dos leitões")),
                        QStringLiteral("kg"), 3);
}

// ---- kind, destination, GTA -------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::ConfiguraTipoLeitao() {
    // The handler is off while the items and the index are set, since a change of index could run
    // rgTipoVendaClick in the middle of the setup. PreparaTela calls that handler itself once
    // everything is in place.
    const auto evento = std::exchange(rgTipoVenda->OnClick, nullptr);
    rgTipoVenda->SetItems({QStringLiteral("&1 - ") + Traduz(QStringLiteral("Normal")),
                           QStringLiteral("&2 - ") + Traduz(QStringLiteral("Leitão desclassificado"))});
    // 'L' picks the second item and the other kinds the first, except 'O', for which the selection
    // is left as it stands.
    if (m_tipoVenda == QLatin1Char('L'))
        rgTipoVenda->SetItemIndex(1);
    else if (m_tipoVenda != QLatin1Char('O'))
        rgTipoVenda->SetItemIndex(0);
    rgTipoVenda->OnClick = evento;
}

// Turns the selected item into m_tipoVenda and then rearranges the form for it: the cause, the
// weight row, the weight mode and the destination fields. Phase 7 is tested first because its list
// has a single item, whose index 0 would otherwise be read as a normal sale. With no item selected
// the kind does not change.
void TfmrCadVendaLoteIAE::rgTipoVendaClick() {
    if (cdFase == 7)
        m_tipoVenda = QLatin1Char('L');
    else if (rgTipoVenda->ItemIndex() == 1)
        m_tipoVenda = QLatin1Char('L');
    else if (rgTipoVenda->ItemIndex() == 0)
        m_tipoVenda = QLatin1Char('N');
    // The cause is asked for declassified animals, except in phase 7. Its required mark follows
    // its visibility, so a hidden cause never blocks a row.
    const bool causa = m_tipoVenda == QLatin1Char('L') && cdFase != 7;
    stCausa->setVisible(causa);
    seCausa->setVisible(causa);
    stCausa->SetvdRequiredField(causa);
    gridLote->setColumnHidden(TModeloLinhasVendaLote::Coluna(QStringLiteral("nmCausa")), !causa);
    // the weight takes the cause's place when the cause is hidden
    const int yCausa = qtAnimais->y() + 27;
    // With the quantity at y 200 the cause is at 227 and the weight at 254; when the cause is
    // hidden the weight moves up to 227. The positions are computed from the quantity each time,
    // so switching back and forth does not add up shifts.
    const int yPeso = causa ? yCausa + 27 : yCausa;
    stPeso->move(stPeso->x(), yPeso);
    Peso->move(Peso->x(), yPeso);
    lbPeso->move(lbPeso->x(), yPeso + 3);
    stCausa->move(stCausa->x(), yCausa);
    seCausa->move(seCausa->x(), yCausa);
    seCausa->PosicionaBotoes();
    ConfiguraCamposPeso();
    // Without other farms the box with the two destinations is hidden too, so the farm, its lot
    // and its room are simply hidden here.
    if (m_outrasGranjas) {
        if (rbVendaGranjaMirel->isChecked())
            rbVendaGranjaMirelClick();
        else
            rbVendaExternaClick();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(stGranja), static_cast<QWidget*>(seGranja), static_cast<QWidget*>(stLoteDestino),
                           static_cast<QWidget*>(seLoteDestino), static_cast<QWidget*>(pnLocalizacaoLote2)})
            w->hide();
    }
}

void TfmrCadVendaLoteIAE::rbVendaExternaClick() {
    stGranja->hide();
    seGranja->hide();
    // The required marks go off together with the fields, as the user could not fill in a hidden
    // one. The farm is emptied so that its code is not read as the buyer.
    stGranja->SetvdRequiredField(false);
    seGranja->Clear();
    for (QWidget* w : {static_cast<QWidget*>(stNota), static_cast<QWidget*>(seNota), static_cast<QWidget*>(btFichaNota),
                       static_cast<QWidget*>(stEntidade), static_cast<QWidget*>(seEntidade)})
        w->show();
    stLoteDestino->hide();
    seLoteDestino->hide();
    stLoteDestino->SetvdRequiredField(false);
    pnLocalizacaoLote2->hide();
}

void TfmrCadVendaLoteIAE::rbVendaGranjaMirelClick() {
    for (QWidget* w : {static_cast<QWidget*>(stNota), static_cast<QWidget*>(seNota), static_cast<QWidget*>(btFichaNota),
                       static_cast<QWidget*>(stEntidade), static_cast<QWidget*>(seEntidade)})
        w->hide();
    stGranja->show();
    seGranja->show();
    // The farm and its lot become required only while they are on screen. The external buyer's
    // fields keep their text here; PegaValoresMovimento clears them when the sale is saved.
    stGranja->SetvdRequiredField(true);
    stLoteDestino->show();
    seLoteDestino->show();
    stLoteDestino->SetvdRequiredField(true);
    // Runs the farm's handler so the destination lots, the room panel and the locks match the farm
    // now in the field, or are closed when there is none.
    if (m_outrasGranjas) seGranjavdAfterLookup();
}

void TfmrCadVendaLoteIAE::cbGTAClick() {
    const bool gta = cbGTA->Checked();
    // The loading date, the transit guide and the feed withdrawal appear and disappear as one
    // group.
    stdaCarrega->setVisible(gta);
    daCarrega->setVisible(gta);
    gbGTA->setVisible(gta);
    gbRetiradaRacao->setVisible(gta);
}

void TfmrCadVendaLoteIAE::seNotavdAfterLookupVenda() {
    // Only phase 6 has its own treatment of the invoice; the others leave it to the base. There an
    // invoice locks the buyer and supplies its entity, while an empty invoice opens the buyer for
    // typing.
    if (cdFase != 6) {
        TfmrCadCompraVendaBaseIAE::seNotavdAfterLookup();
        return;
    }
    const bool semNota = seNota->text().trimmed().isEmpty();
    seEntidade->setEnabled(semNota && m_operacaoAbertura != QLatin1Char('E'));
    if (!semNota) {
        const QString entidade = CodigoEscolhido(seNota, "cdEntidade");
        if (!entidade.isEmpty()) seEntidade->PesquisaCodigo(entidade);
    }
    if (m_operacaoAbertura == QLatin1Char('E')) return;
    if (seEntidade->isEnabled() && !seEntidade->isHidden())
        seEntidade->setFocus(Qt::OtherFocusReason);
    else if (gbTipificacao->isVisible())
        pesoCarcaca->setFocus(Qt::OtherFocusReason);
}

bool TfmrCadVendaLoteIAE::VerificaOutrasGranjas() {
    // farm 0 and the current farm are always there
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrEmpresa");
    q.Open();
    m_outrasGranjas = !q.IsEmpty() && q.Fields(0).AsInteger() > 2;
    return m_outrasGranjas;
}

// Tells whether the buying farm works with rooms, by its own setting and not by that of the farm
// in use. No farm, or one that is not found, counts as no.
bool TfmrCadVendaLoteIAE::GranjaUsaLocalizacao() {
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    if (granja.isEmpty()) return false;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT flLocalizacao FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(granja);
    q.Open();
    const QString f = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    return f == QLatin1String("A") || f == QLatin1String("L");
}

// Decides the destination from the stored movement: one with a farm code was sold to another farm,
// and the rest are external sales left to the base. A new sale searches with code -1, and an empty
// result leads to the external branch.
void TfmrCadVendaLoteIAE::PreencheEntidadePadrao() {
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdGranja, cdLote2, cdSalaLote2 FROM emrMovAnimais WHERE cdMovAnimais = ") +
                   TmrCustomSQL::CodigoSQL(Armazenado.cdMovAnimais.isEmpty() ? QStringLiteral("-1") : Armazenado.cdMovAnimais);
    q.Open();
    const auto texto = [&](int i) { return q.IsEmpty() || q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString().trimmed(); };
    const QString granja = texto(0), lote2 = texto(1), sala2 = texto(2);
    if (granja.isEmpty()) {
        rbVendaExterna->setChecked(true);
        TfmrCadCompraVendaBaseIAE::PreencheEntidadePadrao();
        return;
    }
    rbVendaGranjaMirel->setChecked(true);
    // The farm's handler is held off while the stored farm is looked up, and the lot list is built
    // explicitly below because it needs one more situation than that handler uses.
    const auto granjaEvento = std::exchange(seGranja->vdAfterLookup, nullptr);
    try {
        seGranja->PesquisaCodigo(granja);
    } catch (const std::exception&) {
        seGranja->Clear();  // a farm that can no longer be found leaves the field empty
    }
    seGranja->vdAfterLookup = granjaEvento;
    const int proxima = RetornaProximaFaseEmpresa(*Ciclo.Conexao(), granja.toInt(), cdFase);
    // In phase 3 with next phase 4 the list is "A,3,4,F", where a new sale uses "A,3,4". The extra
    // situation lets the stored lot be found after it has moved on.
    ConfiguraPesquisaLoteDestino(QStringLiteral("A,") + faseTexto() + QLatin1Char(',') + QString::number(proxima) + QStringLiteral(",F"),
                                 granja, false);
    pnLocalizacaoLote2->setVisible(GranjaUsaLocalizacao());
    // The lot's handler would clear the room and might choose one by itself. It is off during this
    // lookup, and the stored room is then searched in a list built for the stored lot.
    const auto loteEvento = std::exchange(seLoteDestino->vdAfterLookup, nullptr);
    if (!lote2.isEmpty()) seLoteDestino->PesquisaCodigo(lote2);
    seLoteDestino->vdAfterLookup = loteEvento;
    if (!sala2.isEmpty() && !pnLocalizacaoLote2->isHidden()) {
        mrSQLFirebird.RetornaSalasSaldo(seSalaLote2->Config.vdSQL, PegaFaseDestino(), lote2, granja, false);
        seSalaLote2->PesquisaCodigo(sala2);
    }
}

// Carcass grading needs both the farm's setting and phase 6; the group with its four values is
// shown by this answer.
bool TfmrCadVendaLoteIAE::UsaTipificacaoCarcaca() { return ContextoGranja.Flag(QStringLiteral("flTipificacaoCarcaca")) == QLatin1String("S") && cdFase == 6; }

bool TfmrCadVendaLoteIAE::UsaLocalizacaoLote() { return TipoGranjaAL(); }

QString TfmrCadVendaLoteIAE::MontaNomeOperacao() { return RetornaNomeMovimentoLote(QLatin1Char('V'), QString::number(cdFase)); }

void TfmrCadVendaLoteIAE::ConfiguraLocalizacaoLote() {
    if (UsaLocalizacaoLote()) {
        TfmrCadCompraVendaBaseIAE::ConfiguraLocalizacaoLote();
    } else {
        pnLocalizacaoLote->hide();
        // Without rooms the grid's room column is hidden along with the panel, as the rows carry
        // no room.
        gridLote->setColumnHidden(TModeloLinhasVendaLote::Coluna(QStringLiteral("nmSalaLote")), true);
    }
    pnLocalizacaoLote2->hide();
    gbTipificacao->setVisible(UsaTipificacaoCarcaca());
}

void TfmrCadVendaLoteIAE::ConfiguraPesquisaLote(bool paraInclusao) {
    const bool hospital = cdFase == 9 || (cdFase != 7 && ContextoGranja.flHospital == QLatin1String("V"));
    const QString fase = QString::number(cdFase);
    seLote->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    // A new row lists the lots whose situation suits the phase, so phase 3 passes "3,H". Otherwise
    // the query is tied to one lot, without a situation filter, so a row already staged or stored
    // can be loaded whatever its lot's situation is now.
    if (paraInclusao) {
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, {}, fase, fase + QStringLiteral(",H"), fase, hospital, 0);
    } else {
        const int l = LinhaAtual();
        // before the rows are loaded: the lot of the movement the load was opened from
        const QString lote = l < 0 ? LoteArmazenado() : cdsGLote.Visivel(l).cdLote;
        mrSQLFirebird.RetornaDataNascimentoLote(seLote->Config.vdSQL, lote, fase, {}, {}, hospital, 0);
    }
}

// ---- preparation ------------------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::PreparaTela() {
    GaranteCriacao();
    // Kept apart because Operacao changes while rows are loaded, edited and saved. The tests on
    // how the form was opened read this copy.
    m_operacaoAbertura = Operacao();
    m_gravando = false;
    Ciclo.GravaLogAtivo = true;
    ConfiguraPesquisaLote(m_operacaoAbertura == QLatin1Char('I'));
    VerificaOutrasGranjas();
    TipoMovimento = QLatin1Char('V');
    NomeOperacao = MontaNomeOperacao();
    TvdConnection* conexao = Ciclo.Conexao();
    seCausa->SetvdConnection(conexao);
    seGranja->SetvdConnection(conexao);
    seLoteDestino->SetvdConnection(conexao);
    seSalaLote2->SetvdConnection(conexao);
    TPresetPesquisa entidade;
    ConfiguraPesquisaEntidadeDocumento(entidade, QStringLiteral("E"));
    entidade.vdFormName = QStringLiteral("fmrCadEntidadeIAE");
    entidade.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Compradores"));
    AplicaPresetPesquisa(seEntidade, entidade);
    // The causes offered depend on the phase: phase 2 and phase 6 have a column of their own in
    // the filter, and the others use flLeitao. The lot's handler uses the same name when it
    // rebuilds the list.
    m_campoCausa = cdFase == 2 ? QStringLiteral("flLeitaoLactante") : cdFase == 6 ? QStringLiteral("flTerminado") : QStringLiteral("flLeitao");
    TPresetPesquisa causa;
    ConfiguraPesquisaCausa(causa, Ciclo.Conexao());
    AplicaPresetPesquisa(seCausa, causa);
    seCausa->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causa de Morte"));
    mrSQLFirebird.RetornaCausasTipoOcorrencia(seCausa->Config.vdSQL, QStringLiteral("6"), m_campoCausa, QLatin1Char('N'),
                                              m_operacaoAbertura == QLatin1Char('I'), {});
    seCausa->Config.vdPrimaryKeyName = QStringLiteral("cdCausa");
    TPresetPesquisa granja;
    ConfiguraPesquisaGranja(granja);
    AplicaPresetPesquisa(seGranja, granja);
    seGranja->vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Compradores"));
    seGranja->SetvdFormName({});
    // The phase of the sale decides the four last flags. Phase 3 passes true, true, false, false;
    // phase 4 passes false, true, true, true; phase 6 passes only the last one as true.
    mrSQLFirebird.RetornaGranjasFases(seGranja->Config.vdSQL, false, false, cdFase == 3, cdFase == 3 || cdFase == 4,
                                      cdFase >= 4 && cdFase <= 5, cdFase >= 4 && cdFase <= 6);
    TPresetPesquisa loteDestino;
    ::ConfiguraPesquisaLote(loteDestino);
    loteDestino.vdFormName = QStringLiteral("fmrCadLoteIAE");
    AplicaPresetPesquisa(seLoteDestino, loteDestino);
    TPresetPesquisa salaDestino;
    ConfiguraPesquisaSalaSaldo(salaDestino, {}, true);
    AplicaPresetPesquisa(seSalaLote2, salaDestino);
    // No farm has been chosen yet, so the list is built for code -1, as seGranjavdAfterLookup does
    // when the farm is cleared.
    ConfiguraPesquisaLoteDestino(QStringLiteral("A"), QStringLiteral("-1"), false);
    SetOperacao(m_operacaoAbertura);
    // The base may fill a stored load in this call, which runs the lookups prepared above; their
    // connections, presets and queries have to be ready by then.
    TfmrCadCompraVendaBaseIAE::PreparaTela();
    seCausa->PosicionaBotoes();
    if (cdFase == 7) {
        stOperacaoTela->setText(Traduz(QStringLiteral("Venda de Desclassificado")) + QStringLiteral(" - ") + Traduz(modoTexto(m_operacaoAbertura)));
        seLote->setEnabled(false);
    }
    btAddAnimal->setVisible(false);
    if (cdFase != 7 && !m_outrasGranjas) {
        // without other farms the sale is external
    }
    ConfiguraTipoLeitao();
    if (cdFase == 7) {
        // The list is replaced by its single item, with the handler off, and the kind is set by
        // hand: index 0 here means 'L', unlike in the other phases.
        const auto evento = std::exchange(rgTipoVenda->OnClick, nullptr);
        rgTipoVenda->SetItems({QStringLiteral("&1 - ") + Traduz(QStringLiteral("Leitão desclassificado"))});
        rgTipoVenda->SetItemIndex(0);
        rgTipoVenda->OnClick = evento;
        m_tipoVenda = QLatin1Char('L');
    } else if (vdAplicacao.GetSistema() == QLatin1String("10") &&
               (ContextoGranja.flSPS == QLatin1String("D") || ContextoGranja.flSPS == QLatin1String("U"))) {
        // In this case only the normal kind is offered, so the second item is left out and the
        // kind is fixed to 'N'.
        const auto evento = std::exchange(rgTipoVenda->OnClick, nullptr);
        rgTipoVenda->SetItems({QStringLiteral("&1 - ") + Traduz(QStringLiteral("Normal"))});
        rgTipoVenda->SetItemIndex(0);
        rgTipoVenda->OnClick = evento;
        m_tipoVenda = QLatin1Char('N');
    }
    // Both handlers are called directly because the selections above were made with events off or
    // by code, and the form has not yet been arranged for them.
    rgTipoVendaClick();
    cbGTAClick();
    if (m_operacaoAbertura == QLatin1Char('E')) {
        btAddAnimal->hide();
        btEditar->hide();
        btExcluir->hide();
        // A double click would open the row for editing, which a form opened for deletion does not
        // allow.
        disconnect(gridLote, &QTableView::doubleClicked, this, nullptr);
    }
    btEditar->setToolTip(Traduz(QStringLiteral("Alteração")));
    btExcluir->setToolTip(Traduz(QStringLiteral("Exclusão")));
    gbTipoVenda->setVisible(m_outrasGranjas);
    AtualizaTotais();
}

void TfmrCadVendaLoteIAE::LimpaCampos() {
    // The form is emptied under the operation it was opened with, not under the one left by the
    // last row.
    SetOperacao(m_operacaoAbertura);
    TfmrCadCompraVendaBaseIAE::LimpaCampos();
    PesoTotal->Clear();
    seNota->Clear();
    seGranja->Clear();
    seLoteDestino->Clear();
    seSalaLote2->Clear();
    seEntidade->Clear();
    seEntidade->setEnabled(true);
    daCarrega->clear();
    edtGTA->clear();
    daGTA->clear();
    daRetirada->clear();
    hrRetirada->clear();
    pesoCarcaca->Clear();
    peCarneMagra->Clear();
    peBonificacao->Clear();
    moEspToucinho->Clear();
    // The rows go before LimpaLinhaLote runs below, since that method shows or hides the lot
    // buttons by the number of visible rows.
    cdsGLote.Limpa();
    m_modelo->Atualiza();
    cdsGLote.SetAgregadosAtivos(false);
    cdsGLote.SetAgregadosAtivos(true);
    m_cdCargaAnimal.clear();
    m_valorCarregado = 0;
    Ciclo.GravaLogAtivo = true;
    LimpaLinhaLote();
    AtualizaTotais();
}

// ---- confirm -----------------------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::btConfirmarClick() {
    // The last row handled may have left 'I' or 'A' in Operacao, so the confirm starts again from
    // the operation the form was opened with.
    SetOperacao(m_operacaoAbertura);
    TfmrCadCompraVendaBaseIAE::btConfirmarClick();
}

// Checks the load as a whole. The base's row checks are not repeated, because btAddAnimalClick ran
// them for each row and the panel is normally empty by now. Every refusal shows its message and
// leaves by EAbortSilencioso, before anything is written.
void TfmrCadVendaLoteIAE::ValidaCamposObrigatorios() {
    SetOperacao(m_operacaoAbertura);
    Ciclo.GravaLogAtivo = true;
    if (cdsGLote.Visiveis() == 0) {
        ::MensagemErro(Traduz(QStringLiteral("Você precisa adicionar pelo menos 1 animal a venda\r\nSe deseja remover toda a carga use a "
                                             "exclusão da tela anterior")));
        throw EAbortSilencioso();
    }
    // A lot still in the panel is not part of the load. If it was being added, the user may go on
    // without it, and an answer other than 6 stops the confirm. If a row was being edited the
    // confirm is refused outright, because its changes are not in the grid yet. Phases 7 and 9 are
    // exempt since their lot stays in the panel.
    if (cdFase != 7 && cdFase != 9 && !seLote->text().trimmed().isEmpty()) {
        const QString lote = seLote->text().trimmed();
        if (!m_editandoLinha) {
            if (MensagemConfirmacao(Traduz(QStringLiteral("Você selecionou o Lote %p mas não confirmou, deseja continuar?")), {lote}) != 6)
                throw EAbortSilencioso();
        } else {
            ::MensagemErro(Traduz(QStringLiteral("Antes de confirmar você precisa concluir a alteração do Lote %p")), {lote});
            throw EAbortSilencioso();
        }
    }
    if (EhIntegradora(Integradoras::Pollenta)) {
        const QString nota = CodigoEscolhido(seNota, "cdNota");
        if (!nota.isEmpty()) {
            TvdQuery q(Ciclo.Conexao());
            q.SQL() << QStringLiteral("SELECT dtNota FROM evdNota WHERE cdNota = ") + TmrCustomSQL::CodigoSQL(nota);
            q.Open();
            const QDate dataNota = q.IsEmpty() || q.Fields(0).IsNull() ? QDate() : q.Fields(0).AsDate();
            // The sale and its invoice must have the same date. An invoice without a date, or one
            // that is not found, is not compared.
            if (dataNota.isValid() && dataNota != daMovimentacao->GetData()) {
                ::MensagemErro(Traduz(QStringLiteral("A data de venda dos leitões deve ser igual à data da nota fiscal (%p).")),
                               {FormataData(true, dataNota)});
                if (daMovimentacao->isEnabled()) daMovimentacao->setFocus(Qt::OtherFocusReason);
                throw EAbortSilencioso();
            }
        }
        // This one buyer code accepts only declassified animals, so a normal sale to it is
        // stopped.
        if (CodigoEscolhido(seEntidade, "cdEntidade") == QLatin1String("60") && m_tipoVenda == QLatin1Char('N')) {
            // the buyer's name, not the lookup's text with its code
            const QString nome = CodigoEscolhido(seEntidade, "nmEntidade");
            ::MensagemErro(Traduz(QStringLiteral("Apenas leitões desclassificados podem ser vendidos para \"%p\".")),
                           {nome.isEmpty() ? seEntidade->text().trimmed() : nome});
            throw EAbortSilencioso();
        }
    }
    // Tests the single weight of the load again when the panel holds a real lot. The quantity may
    // have changed since the weight field was left, and the average with it.
    if (m_pesoIndividual == 0 && !seLote->text().trimmed().isEmpty() &&
        TfmrCadCompraVendaBaseIAE::PegaCodigoLote().toLongLong() > 0) {
        const int quantidade = QuantidadeTotal();
        if (quantidade > 0 && PesoTotal->GetValor() > 0) ValidaPesoMedio(arredonda(PesoTotal->GetValor() / quantidade, 2));
    }
}

// ---- date change ----------------------------------------------------------------------------------

void TfmrCadVendaLoteIAE::daMovimentacaoEnter() {
    // back in the field after its entry was refused: the date it was entered with stays
    if (!daMovimentacao->DataValida()) return;
    // The date on entry is what daMovimentacaoExit compares with, to skip the row checks when
    // nothing changed. m_dataArmada tells it that such a value exists.
    m_dataAoEntrar = daMovimentacao->GetData();
    m_dataArmada = true;
}

// A new date has to suit every staged row, not only the lot in the panel. Each row is loaded in
// turn and put through the base's date check, and the panel is then rebuilt as the user left it.
// With no rows staged, the base's check on the panel's lot is enough.
void TfmrCadVendaLoteIAE::daMovimentacaoExit() {
    if (saindoParaCancelar()) return;
    const bool comLote = !seLote->text().trimmed().isEmpty();
    const bool comLinhas = cdsGLote.Visiveis() > 0;
    if (!comLote && !comLinhas) return;
    if (m_dataArmada && daMovimentacao->GetData() == m_dataAoEntrar) return;
    if (!comLinhas) {
        TfmrCadCompraVendaBaseIAE::daMovimentacaoExit();
        m_dataAoEntrar = daMovimentacao->GetData();
        return;
    }
    // the panel as it was: the row being edited, or the chosen lot with its values
    const int posicao = LinhaAtual();
    // The state of the panel is noted before the loop, which uses that same panel to load the
    // rows.
    const bool editava = m_editandoLinha;
    const QString lote = comLote ? TfmrCadCompraVendaBaseIAE::PegaCodigoLote() : QString();
    const QString sala = salaDoPainel();
    const QString quantidade = qtAnimais->text();
    const QString causa = CodigoEscolhido(seCausa, "cdCausa");
    const QString peso = Peso->text();
    const auto restaura = [&] {
        PosicionaLinha(posicao);
        LimpaLinhaLote();
        setEnabled(true);
        if (editava) {
            PosicionaLinha(posicao);
            btEditarClick();
        } else if (!lote.isEmpty()) {
            // The lookup runs with the handler off and the handler is then called once, so the
            // lot's state is rebuilt a single time. The room, the quantity and the cause come
            // after it, because the handler and the clearing before it would undo them.
            const auto evento = std::exchange(seLote->vdAfterLookup, nullptr);
            seLote->PesquisaCodigo(lote);
            seLote->vdAfterLookup = evento;
            seLotevdAfterLookupVenda();
            if (!sala.isEmpty() && !pnLocalizacaoLote->isHidden()) {
                seSalaLote->PesquisaCodigo(sala);
                AtualizaSaldo();
            }
            // The text is put back, not the number, so a half-typed entry returns as it was.
            qtAnimais->setText(quantidade);
            if (!causa.isEmpty()) seCausa->PesquisaCodigo(causa);
            Peso->setText(peso);
        }
    };
    // The form is disabled so that no input or focus change reaches it while the rows pass through
    // the panel; restaura enables it again on both ways out.
    setEnabled(false);
    try {
        const int n = cdsGLote.Visiveis();
        for (int i = 0; i < n; ++i) {
            PosicionaLinha(i);
            LimpaLinhaLote();
            // Positioned once more after the panel is cleared, because CarregaLinhaLote loads
            // whichever row is current.
            PosicionaLinha(i);
            // The flag makes the lot's handler restore the row's stored movement and keeps the
            // row's own quantity out of the discount on the balance.
            m_editandoLinha = true;
            CarregaLinhaLote();
            // The qualified call reaches the base's check; an unqualified one would start this
            // whole loop again.
            TfmrCadCompraVendaBaseIAE::daMovimentacaoExit();
        }
    } catch (...) {
        // The panel is rebuilt before the exception goes on, and focus returns to the date.
        // m_dataAoEntrar keeps its old value, so leaving the field again repeats the check.
        restaura();
        daMovimentacao->setFocus(Qt::OtherFocusReason);
        throw;
    }
    restaura();
    // The accepted date becomes the new reference, so leaving the field once more does not go
    // through the rows again.
    m_dataAoEntrar = daMovimentacao->GetData();
    for (QWidget* w : {static_cast<QWidget*>(seLote), static_cast<QWidget*>(qtAnimais), static_cast<QWidget*>(PesoTotal)})
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

// ---- persistence (values of a row) -------------------------------------------------------------------

QString TfmrCadVendaLoteIAE::PegaValorChave() {
    // While the load is being saved the key is that of the row in hand, since each movement has
    // its own change-log entry. Outside the save m_chaveLog is empty and the base's key applies.
    if (!m_chaveLog.isEmpty()) return m_chaveLog;
    return TfmrCadCompraVendaBaseIAE::PegaValorChave();
}

// Gives the row's share of the load as SQL text, with the word NULL when there is nothing to
// store. A single weight is shared by quantity: 1000 kg over 40 animals gives 300 kg to a row of
// 12. The value is shared the same way, so 8000 becomes 2400. An individual weight is taken as
// typed. The panel must hold the row, because the quantity is read from it.
void TfmrCadVendaLoteIAE::PegaValorPesoLinha(QString& peso, QString& valor) {
    peso = QStringLiteral("NULL");
    valor = QStringLiteral("NULL");
    const int total = QuantidadeTotal();
    const int quantidade = int(qtAnimais->GetValorInteiro());
    if (m_pesoIndividual == 0 && total > 0) {
        peso = mrSQLFirebird.getFormatedFloat(PesoTotal->GetValor() / total * quantidade);
    } else if (m_pesoIndividual == 1 && Peso->GetValor() > 0) {
        peso = mrSQLFirebird.getFormatedFloat(Peso->GetValor());
    }
    if (moValor->GetValor() > 0 && total > 0) valor = mrSQLFirebird.getFormatedFloat(moValor->GetValor() / total * quantidade);
}

// All five values start as NULL and stay so when the box is not checked, which keeps dates typed
// and then hidden out of the result. With the box checked, an empty or invalid field still gives
// NULL by itself.
void TfmrCadVendaLoteIAE::PegaValoresGTA(QString& gta, QString& dataGTA, QString& dataCarrega, QString& dataRetirada,
                                         QString& horaRetirada) {
    const QString nulo = QStringLiteral("NULL");
    gta = dataGTA = dataCarrega = dataRetirada = horaRetirada = nulo;
    if (!cbGTA->Checked()) return;
    gta = TextoOuNuloSQL(edtGTA->text());
    if (daGTA->GetData().isValid()) dataGTA = mrSQLFirebird.getFormatedDate(daGTA->GetData());
    if (daCarrega->GetData().isValid()) dataCarrega = mrSQLFirebird.getFormatedDate(daCarrega->GetData());
    if (daRetirada->GetData().isValid()) dataRetirada = mrSQLFirebird.getFormatedDate(daRetirada->GetData());
    if (hrRetirada->GetHora().isValid()) horaRetirada = TextoSQL(hrRetirada->GetHora().toString(QStringLiteral("HH:mm")));
}

void TfmrCadVendaLoteIAE::PegaValoresMovimento(TValoresMovimento& v) {
    // The base further up is called directly; the weight, value, buyer and invoice are filled
    // below by this class's own rules.
    TfmrCadMovimentacaoBaseIAE::PegaValoresMovimento(v);
    if (m_outrasGranjas) {
        // The sale has one kind of buyer. The fields of the other kind are emptied here, so a code
        // typed before the user switched does not end up in the movement.
        if (rbVendaExterna->isChecked()) {
            seGranja->Clear();
            seLoteDestino->Clear();
        } else {
            seNota->Clear();
            seEntidade->Clear();
        }
    }
    QString peso, valor;
    PegaValorPesoLinha(peso, valor);
    // PegaValorPesoLinha answers NULL as a word, so the text is compared before it is turned into
    // a number; on NULL the field keeps what the base put there.
    if (peso != QLatin1String("NULL")) v.Peso = peso.toDouble();
    if (valor != QLatin1String("NULL")) v.Valor = valor.toDouble();
    const QString entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    if (!entidade.isEmpty() && !seEntidade->isHidden()) v.cdEntidade = entidade;
    const QString nota = CodigoEscolhido(seNota, "cdNota");
    if (!nota.isEmpty() && !seNota->isHidden()) v.cdNota = nota;
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    if (!granja.isEmpty() && !seGranja->isHidden()) v.cdGranja = granja;
    if (!pnLocalizacaoLote2->isHidden()) {
        const QString sala2 = CodigoEscolhido(seSalaLote2, "cdSala");
        if (!sala2.isEmpty()) v.cdSalaLote2 = sala2;
    }
    if (!m_cdCargaAnimal.isEmpty()) v.cdCargaAnimal = m_cdCargaAnimal;
    v.flTipoVenda = QString(m_tipoVenda);
    if (!seCausa->isHidden()) {
        const QString c = CodigoEscolhido(seCausa, "cdCausa");
        if (!c.isEmpty()) v.cdCausa = c;
    }
    // The birth date is the lot's average on the day of the sale, so it needs a real lot code and
    // a valid date. An absent lot is the word NULL here, not an empty string.
    if (v.cdLote != QLatin1String("NULL") && v.dtMovimentacao.isValid()) {
        v.dtNascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), v.cdEmpresa, v.cdLote, v.cdFase, v.dtMovimentacao);
        qyGeral().Close();
    }
}

// ---- persistence: load, save, delete -------------------------------------------------------------

void TfmrCadVendaLoteIAE::PreencheDadosCarga(TvdQuery& carga) {
    // Copies the load's transit and feed data into the fields. A null column leaves its field as
    // it is.
    const auto data = [&](const char* campo) {
        const TvdField f = carga.FieldByName(QString::fromLatin1(campo));
        return f.IsNull() ? QDate() : f.AsDate();
    };
    const QDate carregamento = data("dtCarregamento"), dataGTA = data("dtGta"), retirada = data("dtRetiradaRacao");
    const TvdField gta = carga.FieldByName(QStringLiteral("Gta"));
    const TvdField hora = carga.FieldByName(QStringLiteral("hrRetiradaRacao"));
    if (carregamento.isValid()) daCarrega->SetData(carregamento);
    if (!gta.IsNull()) edtGTA->setText(gta.AsString().trimmed());
    if (dataGTA.isValid()) daGTA->SetData(dataGTA);
    if (retirada.isValid()) daRetirada->SetData(retirada);
    if (!hora.IsNull()) hrRetirada->SetHora(hora.AsDateTime().time());
    // The check box itself is not stored: it is set when at least one of its five values exists.
    // Its handler is off while it is set and then called by hand, so the group is shown or hidden
    // even if the state did not change.
    const bool comGTA = carregamento.isValid() || (!gta.IsNull() && !gta.AsString().trimmed().isEmpty()) || dataGTA.isValid() ||
                        retirada.isValid() || !hora.IsNull();
    const auto evento = std::exchange(cbGTA->OnClick, nullptr);
    cbGTA->SetChecked(comGTA);
    cbGTA->OnClick = evento;
    cbGTAClick();
}

void TfmrCadVendaLoteIAE::PreencheLinhaLote(TvdQuery& movimento) {
    const auto texto = [&](const char* campo) {
        const TvdField f = movimento.FieldByName(QString::fromLatin1(campo));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    TLinhaVendaLote l;
    l.cdLote = texto("cdLote");
    // An exit is stored with a negative quantity: a sale of 12 is read as -12, kept in
    // qtdAnterior, and shown as 12. The signed value goes back to the stored record when the row
    // is edited or deleted.
    l.qtdAnterior = int(movimento.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
    l.Qtd = -l.qtdAnterior;
    l.cdCausa = texto("cdCausa");
    l.nmCausa = texto("nmCausa");
    l.nmLote = texto("nmLote");
    const TvdField peso = movimento.FieldByName(QStringLiteral("Peso"));
    l.Peso = peso.IsNull() ? 0 : peso.AsFloat();
    // Marks the row as coming from the database, so that removing it only flags it and saving it
    // updates the same movement.
    l.Ativo = QLatin1Char('A');
    l.cdMovAnimais = texto("cdMovAnimais");
    l.cdMovAnimais2 = texto("cdMovAnimais2");
    l.cdSalaLote = texto("cdSalaLote");
    l.nmSalaLote = texto("nmSala");
    cdsGLote.Acrescenta(l);
    ValidaLinhaLote(l.cdLote, l.nmLote, l.cdSalaLote, l.cdMovAnimais, m_operacaoAbertura);
}

// Loads the whole load to which the opened movement belongs. The load's own data come first, then
// the base fills the fields it knows, and the rows are staged last, once the panel is empty again.
// Without an active and filled source there is nothing to load.
void TfmrCadVendaLoteIAE::PreencheCampos() {
    if (!dsDadosCad || !dsDadosCad->Active() || dsDadosCad->IsEmpty()) return;
    const auto doHub = [&](const char* campo) {
        const TvdField f = dsDadosCad->FindField(QString::fromLatin1(campo));
        return f.IsNull() ? QString() : f.AsString().trimmed();
    };
    const QString chave = TfmrCadCompraVendaBaseIAE::PegaValorChave();
    // the hub's list may not carry every column: the movement itself does
    TvdQuery mov(Ciclo.Conexao());
    mov.SQL() << QStringLiteral("SELECT flTipoVenda, cdCargaAnimal FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(chave);
    mov.Open();
    QString tipo = doHub("flTipoVenda"), carga = doHub("cdCargaAnimal");
    if (!mov.IsEmpty()) {
        if (tipo.isEmpty() && !mov.Fields(0).IsNull()) tipo = mov.Fields(0).AsString().trimmed();
        if (carga.isEmpty() && !mov.Fields(1).IsNull()) carga = mov.Fields(1).AsString().trimmed();
    }
    // A movement without a kind is taken as a normal sale; otherwise the first letter counts, in
    // upper case.
    m_tipoVenda = tipo.isEmpty() ? QLatin1Char('N') : tipo.at(0).toUpper();
    const auto evento = std::exchange(rgTipoVenda->OnClick, nullptr);
    if (cdFase == 7) {
        rgTipoVenda->SetItems({QStringLiteral("&1 - ") + Traduz(QStringLiteral("Leitão desclassificado"))});
        rgTipoVenda->SetItemIndex(m_tipoVenda == QLatin1Char('L') ? 0 : -1);
    } else {
        // A kind that is neither 'L' nor 'N' leaves both items unselected, and rgTipoVendaClick
        // then keeps the kind that was read.
        rgTipoVenda->SetItemIndex(m_tipoVenda == QLatin1Char('L') ? 1 : m_tipoVenda == QLatin1Char('N') ? 0 : -1);
    }
    rgTipoVenda->OnClick = evento;

    m_cdCargaAnimal = carga;
    double valor = 0, pesoTotal = 0, mediaPrimeira = 0;
    // a query of its own: the inherited load below runs on the form's general query
    TvdQuery q(Ciclo.Conexao());
    if (!chave.isEmpty()) {
        // a sale written without a load is listed alone, so it can be altered or deleted
        if (carga.isEmpty())
            RetornaVendaLoteSemCarga(q, chave, m_contaAbate);
        else
            RetornaCargaVendaLote(q, carga, m_contaAbate);
        if (!q.IsEmpty()) {
            q.First();
            PreencheDadosCarga(q);
            const auto numero = [&](const char* campo) {
                const TvdField f = q.FieldByName(QString::fromLatin1(campo));
                return f.IsNull() ? 0.0 : f.AsFloat();
            };
            const auto poe = [](TvdMoney* m, double v) {
                if (v > 0) m->SetValor(v);
            };
            poe(pesoCarcaca, numero("PesoCarcacas"));
            poe(peCarneMagra, numero("PercCarneMagra"));
            poe(peBonificacao, numero("PercBonificacao"));
            poe(moEspToucinho, numero("vlEspToucinho"));
            valor = numero("vlTotal");
            pesoTotal = numero("qtPesoTotal");
            const int qtd = int(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
            // The weight over the quantity of the first row, to three decimals, is what the other
            // rows are compared with. The quantity is negative, so the result is too, but only
            // equality matters: 300 over -12 and 250 over -10 both give -25.
            mediaPrimeira = qtd != 0 ? arredonda(numero("Peso") / qtd, 3) : 0;
        }
    }
    SetOperacao(m_operacaoAbertura);
    // The base looks up the lot of the opened movement, and this class's handler would treat that
    // as the start of a new row. It is held off for the call and put back after it.
    const auto lookup = std::exchange(seLote->vdAfterLookup, nullptr);
    TfmrCadCompraVendaBaseIAE::PreencheCampos();
    seLote->vdAfterLookup = lookup;
    // Kept because the row handlers need the date the load was stored with, long after the field
    // may have changed. The lot's handler and ExcluiItemVenda copy it back into Armazenado.
    m_dataCarregada = Armazenado.dtMovimentacao;
    if (valor > 0)
        moValor->SetValor(valor);
    else
        moValor->Clear();
    if (pesoTotal > 0) PesoTotal->SetValor(pesoTotal);
    // The value as loaded is remembered after it has been through the field, so it carries the
    // field's own rounding.
    m_valorCarregado = moValor->GetValor();
    Peso->Clear();
    LimpaLinhaLote();

    bool mesmaMedia = true;
    cdsGLote.Limpa();
    if (q.Active()) {
        for (q.First(); !q.Eof(); q.Next()) {
            PreencheLinhaLote(q);
            const int qtd = int(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
            const TvdField peso = q.FieldByName(QStringLiteral("Peso"));
            // One row with a different average, or with no animals at all, is enough to make the
            // load one of individual weights.
            if (qtd == 0 || arredonda((peso.IsNull() ? 0 : peso.AsFloat()) / qtd, 3) != mediaPrimeira) mesmaMedia = false;
        }
        q.Close();
    }
    m_modelo->Atualiza();
    DefinePesoMedioUnico(mesmaMedia);
    // The grid opens on the movement the user picked in the list, not on the first row of the
    // load.
    for (int i = 0; i < cdsGLote.Visiveis(); ++i)
        if (cdsGLote.Visivel(i).cdMovAnimais == chave) PosicionaLinha(i);
    // Once the load is on the form, the panel is ready for a new row; m_operacaoAbertura still
    // tells that the form was opened for an alteration.
    if (m_operacaoAbertura != QLatin1Char('E')) SetOperacao(QLatin1Char('I'));
    AtualizaTotais();
}

namespace {
// Puts the form back as it was opened however the save ends.
struct TFimGravacao {
    std::function<void()> f;
    ~TFimGravacao() { f(); }
};
}  // namespace

// Writes the load record and then every staged row, one after another, through the panel and the
// base's save. Each row has its own operation, key and change-log entry. An error in any of them
// leaves by an exception, and the guard declared below puts the form back as it was in both cases.
void TfmrCadVendaLoteIAE::GravaDados() {
    // Taken before the filter is lifted and before any row is loaded, since the rows' shares of
    // weight and value are computed from it.
    m_qtdTotalCongelada = int(cdsGLote.Agregado(QStringLiteral("QtdTotal")));
    m_gravando = true;
    const int atual = LinhaAtual();
    const QString movimentoAtual = atual >= 0 ? cdsGLote.Visivel(atual).cdMovAnimais : QString();
    const int colunaOperacao = TModeloLinhasVendaLote::Coluna(QStringLiteral("Operacao"));
    TFimGravacao fim{[&] {
        gridLote->setColumnHidden(colunaOperacao, true);
        SetOperacao(m_operacaoAbertura);
        // The saving state ends before the filter returns and the panel is cleared, so the balance
        // and the totals are computed again as in normal entry.
        m_gravando = false;
        m_linhaGravando = -1;
        m_chaveLog.clear();
        cdsGLote.SetFiltrado(true);
        m_modelo->Atualiza();
        LimpaLinhaLote();
        for (int i = 0; i < cdsGLote.Visiveis(); ++i)
            if (!movimentoAtual.isEmpty() && cdsGLote.Visivel(i).cdMovAnimais == movimentoAtual) PosicionaLinha(i);
    }};
    // Only an alteration can mix the three kinds of row, so the column that names them is shown
    // for that case alone.
    if (m_operacaoAbertura == QLatin1Char('A')) {
        for (TLinhaVendaLote& l : cdsGLote.Todas())
            l.Operacao = l.Ativo == QLatin1Char('A')   ? Traduz(QStringLiteral("Alterar"))
                         : l.Ativo == QLatin1Char('E') ? Traduz(QStringLiteral("Excluir"))
                         : l.Ativo == QLatin1Char('I') ? Traduz(QStringLiteral("Incluir"))
                                                       : QStringLiteral("??");
        gridLote->setColumnHidden(colunaOperacao, false);
        gridLote->setColumnWidth(colunaOperacao, 65);
    }

    TCargaAnimal c;
    c.cdEmpresa = vdAplicacao.GetEmpresa();
    c.vlTotal = moValor->GetValor();
    c.qtPesoTotal = PesoTotal->GetValor();
    c.incluiGTA = cbGTA->Checked();
    c.GTA = edtGTA->text();
    c.dtGTA = daGTA->GetData();
    c.dtCarregamento = daCarrega->GetData();
    c.dtRetiradaRacao = daRetirada->GetData();
    c.hrRetiradaRacao = hrRetirada->GetHora();
    c.PesoCarcacas = pesoCarcaca->GetValor();
    c.PercCarneMagra = peCarneMagra->GetValor();
    c.PercBonificacao = peBonificacao->GetValor();
    c.vlEspToucinho = moEspToucinho->GetValor();
    // The load is written before its rows because each movement carries the load's code. A new
    // load gets its code here; an existing one is updated under the code read by PreencheCampos.
    if (m_operacaoAbertura == QLatin1Char('I'))
        m_cdCargaAnimal = QString::number(InsereCargaAnimal(qyGeral(), c));
    else
        AtualizaCargaAnimal(qyGeral(), m_cdCargaAnimal, c);
    qyGeral().Close();

    const double peso = arredonda(PesoTotal->GetValor(), 4);
    // The price per kilogram is set only for a load of two or more visible rows with both value
    // and weight: 8000 over 1000 kg gives 8. In the other cases it is 0.
    PrecoKg = cdsGLote.Visiveis() >= 2 && moValor->GetValor() > 0 && peso > 0 ? moValor->GetValor() / peso : 0;

    // every row, the ones marked for removal included
    cdsGLote.SetFiltrado(false);
    m_modelo->Atualiza();
    int linha = -1;
    try {
        for (linha = 0; linha < int(cdsGLote.Todas().size()); ++linha) {
            m_linhaGravando = linha;
            // With the filter off, the position in the grid and the position in Todas are the
            // same, which is what allows one index to serve both here and in the methods called
            // below. Filtering again inside the loop would break that match.
            PosicionaLinha(linha);
            // A copy, so the mark and the codes stay as they were at the start of the row while
            // the panel's handlers run.
            const TLinhaVendaLote l = cdsGLote.Todas()[size_t(linha)];
            if (l.Ativo == QLatin1Char('E')) {
                SetOperacao(QLatin1Char('E'));
                // The log entry is made before the deletion, while the movement it describes still
                // exists.
                m_chaveLog = l.cdMovAnimais;
                Ciclo.ValorChaveAtual = m_chaveLog;
                Ciclo.GravaLog();
                ExcluiItemVenda();
                continue;
            }
            const QChar op = l.Ativo == QLatin1Char('A') ? QLatin1Char('A') : QLatin1Char('I');
            SetOperacao(op);
            // The code of the previous row is dropped, so that what Codigo answers after the save
            // belongs to this row.
            SetCodigo({});
            m_editandoLinha = false;
            btEditarClick();
            // Set again because loading the row runs the lot's handler, which changes the
            // operation by itself.
            SetOperacao(op);
            Ciclo.ValorChaveAtual = op == QLatin1Char('A') ? l.cdMovAnimais : QString();
            TfmrCadCompraVendaBaseIAE::GravaDados();
            // An altered row keeps its movement's code; for a new one the code exists only after
            // the base has saved it, which is why the log follows the write here.
            m_chaveLog = op == QLatin1Char('A') ? l.cdMovAnimais : Codigo();
            Ciclo.ValorChaveAtual = m_chaveLog;
            Ciclo.GravaLog();
            // These checks run with the row in the panel and its movement already written. A
            // failure throws to the catch below, like an error in the write itself.
            TfmrCadMovimentacaoBaseIAE::ValidaCamposObrigatorios();
            AntesGravarItemVenda();
            AposGravarItemVenda();
            // Comes after the sale is written because the purchase on the other farm refers to the
            // sale's code and reads its birth date.
            GravaCompraOutraGranja();
        }
    } catch (...) {
        // A row whose deletion failed returns to 'A', so it shows in the grid again once the
        // filter is back. The user can then decide about it anew.
        if (linha >= 0 && linha < int(cdsGLote.Todas().size()) && cdsGLote.Todas()[size_t(linha)].Ativo == QLatin1Char('E'))
            cdsGLote.Todas()[size_t(linha)].Ativo = QLatin1Char('A');
        // A failed insertion forgets the load's code, as the next attempt inserts a load of its
        // own.
        if (m_operacaoAbertura == QLatin1Char('I')) m_cdCargaAnimal.clear();
        m_gravando = false;
        AtualizaTotais();
        throw;
    }
    // every movement has its change-log row: the cycle writes none of its own
    Ciclo.GravaLogAtivo = false;
}

// Deletes the sale of the current row, together with the purchase it caused on another farm. The
// row is loaded into the panel first, because the base's deletion works from the form.
void TfmrCadVendaLoteIAE::ExcluiItemVenda() {
    const int l = LinhaAtual();
    if (l < 0) return;
    const TLinhaVendaLote linha = cdsGLote.Visivel(l);
    m_editandoLinha = false;
    btEditarClick();
    // Filled after the row is loaded, since loading clears and rewrites the same stored values.
    // The date is the one read from the database, not the one in the field.
    Armazenado.cdMovAnimais = linha.cdMovAnimais;
    Armazenado.cdLote = linha.cdLote;
    Armazenado.qtAnimais = linha.qtdAnterior;
    Armazenado.cdSalaLote = linha.cdSalaLote;
    Armazenado.dtMovimentacao = m_dataCarregada;
    // On a farm of kind "D" the animals of phase 2 are recorded under phase "0", so the stored
    // phase has to be given that way.
    Armazenado.cdFase = (ContextoGranja.flSPS == QLatin1String("D") && cdFase == 2) ? QStringLiteral("0") : faseTexto();
    if (!linha.cdMovAnimais2.isEmpty()) {
        // The purchase is read before it is deleted: its farm, lot, room and phase are needed
        // afterwards to test whether the destination's stock holds without it. A refusal there
        // throws before the sale itself is touched.
        const TParceiroVenda p = LeParceiro(linha.cdMovAnimais2);
        ExcluiCompraOutraGranja(linha.cdMovAnimais2);
        if (p.existe) ValidaLoteDestino(QLatin1Char('E'), p.cdEmpresa, p.cdSala, p.cdLote, p.cdFase);
    }
    SetOperacao(QLatin1Char('E'));
    Ciclo.Operacao = QLatin1Char('E');
    Ciclo.ValorChaveAtual = linha.cdMovAnimais;
    TfmrCadCompraVendaBaseIAE::ExcluiDados();
    // On this kind of farm a lot left in situation '0' returns to '2' and loses its second
    // situation. The situation is part of the condition, so a lot in any other one is not changed.
    if (ContextoGranja.flSPS == QLatin1String("D") && !linha.cdLote.isEmpty()) {
        qyGeral().Close();
        mrSQLFirebird.SQLUpdate(qyGeral(), QStringLiteral("emrLote"),
                                {{QStringLiteral("flSituacao"), QStringLiteral("'2'")}, {QStringLiteral("flSituacao2"), QStringLiteral("NULL")}},
                                {{QStringLiteral("cdLote"), TmrCustomSQL::CodigoSQL(linha.cdLote)}, {QStringLiteral("flSituacao"), QStringLiteral("'0'")}});
    }
}

// Deletes every sale of the load and then the load record. With more than one row the user is
// asked first, because the form was opened from a single movement and the others would go with it.
void TfmrCadVendaLoteIAE::ExcluiDados() {
    const int n = cdsGLote.Visiveis();
    if (n > 1 &&
        MensagemConfirmacao(Traduz(QStringLiteral("Todas as %p vendas desta carga serão excluídos.\r\nConfirma a exclusão?\r\n\r\nOBS: se "
                                                  "você quiser excluir a venda de apenas um lote deve editar o lançamento.")),
                            {QString::number(n)}) != 6) {
        // as the Cancel button: nothing deleted, the form closes
        done(0);
        throw EAbortSilencioso();
    }
    m_gravando = true;
    TFimGravacao fim{[&] {
        m_gravando = false;
        m_linhaGravando = -1;
        SetOperacao(m_operacaoAbertura);
    }};
    // The count and the indexes stay good through the loop because ExcluiItemVenda deletes
    // movements from the database and leaves the grid's rows in place.
    for (int i = 0; i < n; ++i) {
        m_linhaGravando = i;
        PosicionaLinha(i);
        SetOperacao(QLatin1Char('E'));
        ExcluiItemVenda();
    }
    // The load goes after its movements, which carry its code. A sale stored without a load has
    // nothing more to delete.
    if (!m_cdCargaAnimal.isEmpty()) ExcluiCargaAnimal(qyGeral(), m_cdCargaAnimal);
    qyGeral().Close();
}

// ---- sale to another farm of the database ----------------------------------------------------------

TfmrCadVendaLoteIAE::TParceiroVenda TfmrCadVendaLoteIAE::LeParceiro(const QString& cdMovAnimais2) {
    // existe stays false for an empty code and for a movement that is no longer there, so callers
    // test it before using the other fields. The query is its own, which leaves the form's general
    // query undisturbed.
    TParceiroVenda p;
    if (cdMovAnimais2.isEmpty()) return p;
    TvdQuery q(Ciclo.Conexao());
    q.SQL() << QStringLiteral("SELECT cdFase, cdEmpresa, cdLote, cdSalaLote FROM emrMovAnimais WHERE cdMovAnimais = ") +
                   TmrCustomSQL::CodigoSQL(cdMovAnimais2);
    q.Open();
    if (q.IsEmpty()) return p;
    const auto texto = [&](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString().trimmed(); };
    p.existe = true;
    p.cdFase = texto(0);
    p.cdEmpresa = texto(1);
    p.cdLote = texto(2);
    p.cdSala = texto(3);
    return p;
}

namespace {
struct TGranjaDestino {
    QString sps, hospital, nome;
};
// The two settings are cut to one letter. A farm that is not found gives empty texts, not an
// error.
TGranjaDestino leGranja(TvdConnection* conexao, const QString& cdEmpresa) {
    TGranjaDestino g;
    TvdQuery q(conexao);
    q.SQL() << QStringLiteral("SELECT flSPS, flHospital, nmEmpresa FROM emrEmpresa WHERE cdEmpresa = ") + TmrCustomSQL::CodigoSQL(cdEmpresa);
    q.Open();
    if (q.IsEmpty()) return g;
    const auto texto = [&](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString().trimmed(); };
    g.sps = texto(0).left(1);
    g.hospital = texto(1).left(1);
    g.nome = texto(2);
    return g;
}
// The second situation is handed back only when the lot exists; otherwise the caller's string is
// left untouched and the name comes back empty.
QString nomeLote(TvdConnection* conexao, const QString& cdLote, QString* situacao2 = nullptr) {
    TvdQuery q(conexao);
    q.SQL() << QStringLiteral("SELECT nmLote, flSituacao2 FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(cdLote);
    q.Open();
    if (q.IsEmpty()) return {};
    if (situacao2) *situacao2 = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString().trimmed();
    return q.Fields(0).AsString().trimmed();
}
// The verb follows the operation and is part of the text that is translated. The %p marks are, in
// order, the operation, the date, the lot and the farm, and both callers pass their values in that
// order.
QString mensagemLoteDestino(QChar modo) {
    const QString acao = modo == QLatin1Char('E') ? QStringLiteral("excluir") : modo == QLatin1Char('A') ? QStringLiteral("alterar")
                                                                                                        : QStringLiteral("registrar");
    return Traduz(QStringLiteral("Você não pode ") + acao +
                  QStringLiteral(" a \"%p\" feita em %p porque os leitões já foram usados em movimentações seguintes do lote.\r\rVerifique "
                                 "a ficha do lote \"%p\" da granja \"%p\" para ver todas as movimentações."));
}
}  // namespace

// The query is built under the hospital setting of the buying farm, which the local scope holds
// only for the length of this method. The condition on the lot code is inserted before the last
// line of the query and not at its end, so it relies on RetornaSaldoLote finishing with one line
// that must stay last.
void TfmrCadVendaLoteIAE::ConfiguraPesquisaLoteDestino(const QString& situacoes, const QString& cdEmpresa, bool incluiHospital) {
    TEscopoGranja escopo;
    escopo.DefineHospital(leGranja(Ciclo.Conexao(), cdEmpresa).hospital);
    seLoteDestino->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    mrSQLFirebird.RetornaSaldoLote(seLoteDestino->Config.vdSQL, cdEmpresa, {}, faseTexto(), situacoes, {}, incluiHospital, 0);
    // ordinary lots only
    seLoteDestino->Config.vdSQL.insert(seLoteDestino->Config.vdSQL.size() - 1, QStringLiteral("AND L.cdLote > 0"));
}

// Tells in which phase the animals arrive at the buying farm. Without a destination lot it is that
// farm's next phase after this one; with a lot, its situation decides, through the controller. The
// query is closed before being passed on, as the controller uses it again.
QString TfmrCadVendaLoteIAE::PegaFaseDestino() {
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    TvdQuery q(Ciclo.Conexao());
    if (seLoteDestino->text().trimmed().isEmpty())
        return QString::number(RetornaProximaFaseEmpresa(*Ciclo.Conexao(), granja.toInt(), cdFase));
    const QString lote = CodigoEscolhido(seLoteDestino, "cdLote");
    q.SQL() << QStringLiteral("SELECT flSituacao FROM emrLote WHERE cdLote = ") + TmrCustomSQL::CodigoSQL(lote);
    q.Open();
    const QString situacao = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return QString::number(TMrCadVendaLoteIAEController::RetornaFaseDestino(q, granja, cdFase, situacao));
}

// Fits the destination fields to the farm. Without one, the lot and the room are emptied and
// locked and the list goes back to code -1. With one, the list holds the lots of this phase and
// the farm's next: selling from phase 4 to a farm whose next phase is 5 gives "A,4,5".
void TfmrCadVendaLoteIAE::seGranjavdAfterLookup() {
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    if (granja.isEmpty()) {
        seLoteDestino->Clear();
        seLoteDestino->setEnabled(false);
        ConfiguraPesquisaLoteDestino(QStringLiteral("A"), QStringLiteral("-1"), false);
        seSalaLote2->Clear();
        seSalaLote2->setEnabled(false);
        return;
    }
    const int proxima = RetornaProximaFaseEmpresa(*Ciclo.Conexao(), granja.toInt(), cdFase);
    ConfiguraPesquisaLoteDestino(QStringLiteral("A,") + faseTexto() + QLatin1Char(',') + QString::number(proxima), granja, false);
    pnLocalizacaoLote2->setVisible(GranjaUsaLocalizacao() && !seLoteDestino->isHidden());
    const QString empresaLote = CodigoEscolhido(seLoteDestino, "cdEmpresa");
    // The lot is dropped only when it belongs to another farm. This handler also runs when the
    // destination option is clicked, and then a lot already chosen for the same farm must survive.
    if (!empresaLote.isEmpty() && empresaLote != granja) {
        seLoteDestino->Clear();
        seSalaLote2->Clear();
    }
    if (m_operacaoAbertura != QLatin1Char('E')) {
        seLoteDestino->setEnabled(true);
        // The room opens only after a lot is chosen, since the list of rooms is built for that
        // lot.
        seSalaLote2->setEnabled(!seLoteDestino->text().trimmed().isEmpty());
    }
}

// The old room is cleared first because it belonged to the previous lot. With rooms in use the
// list is rebuilt for the new one, in the phase the animals will arrive in, and a list with a
// single room chooses it at once.
void TfmrCadVendaLoteIAE::seLoteDestinovdAfterLookup() {
    seSalaLote2->Clear();
    const bool comLote = !seLoteDestino->text().trimmed().isEmpty();
    seSalaLote2->setEnabled(comLote);
    if (!comLote || pnLocalizacaoLote2->isHidden()) return;
    m_faseDestino = PegaFaseDestino();
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    mrSQLFirebird.RetornaSalasSaldo(seSalaLote2->Config.vdSQL, m_faseDestino, CodigoEscolhido(seLoteDestino, "cdLote"), granja, false);
    TvdQuery q(Ciclo.Conexao());
    q.SQL() = seSalaLote2->Config.vdSQL;
    q.Open();
    if (q.RecordCount() == 1) seSalaLote2->PesquisaCodigo(q.FieldByName(QStringLiteral("cdSala")).AsString().trimmed());
}

// Tests the stock of a lot on another farm after its purchase was removed or replaced. The check
// runs in that farm's scope, which ends with the method, and a purchase without a lot has nothing
// to test.
void TfmrCadVendaLoteIAE::ValidaLoteDestino(QChar modo, const QString& cdEmpresa, const QString& cdSala, const QString& cdLote,
                                            const QString& cdFase) {
    if (cdLote.isEmpty()) return;
    const TGranjaDestino g = leGranja(Ciclo.Conexao(), cdEmpresa);
    TEscopoGranja escopo;
    escopo.Troca(cdEmpresa, g.sps);
    QString situacao2;
    const QString nome = nomeLote(Ciclo.Conexao(), cdLote, &situacao2);
    const bool ok = mrSQLFirebird.VerificaEstoqueLote(qyGeral(), cdLote, cdFase, cdSala, situacao2 == cdFase);
    qyGeral().Close();
    if (ok) return;
    ::MensagemErro(mensagemLoteDestino(modo), {NomeOperacao, FormataData(true, daMovimentacao->GetData()), nome, g.nome});
    throw EAbortSilencioso();
}

void TfmrCadVendaLoteIAE::ExcluiCompraOutraGranja(const QString& cdMovAnimais2) {
    const TParceiroVenda p = LeParceiro(cdMovAnimais2);
    if (!p.existe) return;
    // the purchase goes with its effect on the destination lot's situation and history
    TEscopoGranja escopo;
    // The lot belongs to the buying farm, so its situation is updated in that farm's scope. A
    // purchase that is no longer there returns earlier and leaves everything alone.
    escopo.Troca(p.cdEmpresa, leGranja(Ciclo.Conexao(), p.cdEmpresa).sps);
    mrSQLFirebird.AtualizaSituacaoLotes(qyGeral(), cdMovAnimais2, p.cdLote, {}, p.cdFase, QStringLiteral("C"));
    qyGeral().Close();
}

// Writes on the buying farm the purchase that mirrors this sale. Seen from there the lots and
// rooms change sides: the destination lot becomes the movement's lot and the origin lot its
// counterpart, and the farm recorded is the seller. The row must still be in the panel, because
// quantity, weight and lots are read from it.
void TfmrCadVendaLoteIAE::InsereCompraOutraGranja() {
    if (m_linhaGravando < 0 || m_linhaGravando >= int(cdsGLote.Todas().size())) return;
    // A new sale's code is the one the base has just given; an altered sale keeps the code of its
    // row.
    const QString venda = Operacao() == QLatin1Char('I') ? Codigo() : cdsGLote.Todas()[size_t(m_linhaGravando)].cdMovAnimais;
    const QString origem = vdAplicacao.GetEmpresa();
    const QString granja = CodigoEscolhido(seGranja, "cdEmpresa");
    const QString loteOrigem = TfmrCadCompraVendaBaseIAE::PegaCodigoLote();
    const QString salaOrigem = PegaCodigoSalaLote(false);
    const QString loteDestino = CodigoEscolhido(seLoteDestino, "cdLote");
    const QString salaDestino = pnLocalizacaoLote2->isHidden() ? QString() : CodigoEscolhido(seSalaLote2, "cdSala");
    QString peso, valor;
    PegaValorPesoLinha(peso, valor);
    QDate nascimento;
    {
        TvdQuery q(Ciclo.Conexao());
        q.SQL() << QStringLiteral("SELECT dtNascimento FROM emrMovAnimais WHERE cdMovAnimais = ") + TmrCustomSQL::CodigoSQL(venda);
        q.Open();
        // Both movements share one birth date: the one saved with the sale, or the lot's average
        // on that day if the sale has none.
        if (!q.IsEmpty() && !q.Fields(0).IsNull()) nascimento = q.Fields(0).AsDate();
    }
    if (!nascimento.isValid())
        nascimento = mrSQLFirebird.RetornaDataNascimentoMediaLote(qyGeral(), origem, loteOrigem, faseTexto(), daMovimentacao->GetData());
    qyGeral().Close();
    const QString fase = PegaFaseDestino();
    const TGranjaDestino g = leGranja(Ciclo.Conexao(), granja);

    TEscopoGranja escopo;
    // From here on the current farm is the buyer. Everything that belongs to the seller, including
    // its farm code, the phase of the sale and the average birth date, was read above for that
    // reason.
    escopo.Troca(granja, g.sps);
    TMovimentoAnimais m;
    m.flTipo = QStringLiteral("C");
    m.cdFase = fase;
    m.cdLote = TmrCustomSQL::CodigoOuNulo(loteDestino);
    m.cdLote2 = TmrCustomSQL::CodigoOuNulo(loteOrigem);
    m.cdSalaLote = TmrCustomSQL::CodigoOuNulo(salaDestino);
    m.cdSalaLote2 = TmrCustomSQL::CodigoOuNulo(salaOrigem);
    m.cdGranja = origem;
    m.dtMovimentacao = daMovimentacao->GetData();
    // The purchase is an entry, so the quantity goes in as typed, without the minus sign of the
    // stored sale.
    m.qtAnimais = int(qtAnimais->GetValorInteiro());
    if (peso != QLatin1String("NULL")) m.Peso = peso.toDouble();
    if (valor != QLatin1String("NULL")) m.Valor = valor.toDouble();
    m.dtNascimento = nascimento;
    m.Obs = std::nullopt;
    const qint64 compra = mrSQLFirebird.InsereMovimentoAnimais(qyGeral(), m);
    m_ultimaCompra = QString::number(compra);
    qyGeral().Close();
    // The two movements point at each other through cdMovAnimais2. The purchase can only be linked
    // after it has a code, so both updates follow the insertion. This link is what later lets an
    // alteration or a deletion of the sale find the purchase.
    mrSQLFirebird.SQLUpdate(qyGeral(), QStringLiteral("emrMovAnimais"), {{QStringLiteral("cdMovAnimais2"), TmrCustomSQL::CodigoSQL(venda)}},
                            {{QStringLiteral("cdMovAnimais"), m_ultimaCompra}});
    mrSQLFirebird.SQLUpdate(qyGeral(), QStringLiteral("emrMovAnimais"),
                            {{QStringLiteral("cdMovAnimais2"), m_ultimaCompra}, {QStringLiteral("cdLote2"), TmrCustomSQL::CodigoOuNulo(loteDestino)}},
                            {{QStringLiteral("cdMovAnimais"), TmrCustomSQL::CodigoSQL(venda)}});
    if (loteDestino.isEmpty()) return;
    QString situacao2;
    const QString nome = nomeLote(Ciclo.Conexao(), loteDestino, &situacao2);
    // The new purchase is already in the stock that is tested here, and the scope is still that of
    // the buying farm.
    const bool ok = mrSQLFirebird.VerificaEstoqueLote(qyGeral(), loteDestino, fase, salaDestino, situacao2 == fase);
    qyGeral().Close();
    if (ok) return;
    // a new row is refused with its message as well, never in silence
    ::MensagemErro(mensagemLoteDestino(Operacao()), {NomeOperacao, FormataData(true, daMovimentacao->GetData()), nome, g.nome});
    throw EAbortSilencioso();
}

// Brings the purchase on the other farm in line with the row just saved. A new sale to a farm
// inserts one; an altered sale to a farm replaces the old one; an altered sale that is now
// external loses it. A sale that never had a purchase and is external needs nothing.
void TfmrCadVendaLoteIAE::GravaCompraOutraGranja() {
    if (m_linhaGravando < 0 || m_linhaGravando >= int(cdsGLote.Todas().size())) return;
    const TLinhaVendaLote linha = cdsGLote.Todas()[size_t(m_linhaGravando)];
    const bool outraGranja = m_outrasGranjas && rbVendaGranjaMirel->isChecked();
    if (outraGranja) {
        if (Operacao() == QLatin1Char('I')) {
            InsereCompraOutraGranja();
            return;
        }
        // a stored row's purchase is always replaced by a new one
        const TParceiroVenda p = LeParceiro(linha.cdMovAnimais2);
        if (p.existe) ExcluiCompraOutraGranja(linha.cdMovAnimais2);
        InsereCompraOutraGranja();
        // The old destination is tested only after the new purchase is in. If the lot is the same,
        // a test made between the deletion and the insertion would see it without these animals
        // and could refuse a valid change.
        if (p.existe) ValidaLoteDestino(QLatin1Char('A'), p.cdEmpresa, p.cdSala, p.cdLote, p.cdFase);
        return;
    }
    if (Operacao() != QLatin1Char('A') || linha.cdMovAnimais2.isEmpty()) return;
    const TParceiroVenda p = LeParceiro(linha.cdMovAnimais2);
    const QString nulo = QStringLiteral("NULL");
    qyGeral().Close();
    // The sale lets go of the purchase, its lot, its farm and its room before the purchase is
    // deleted, so it does not go on pointing at a movement that is gone.
    mrSQLFirebird.SQLUpdate(qyGeral(), QStringLiteral("emrMovAnimais"),
                            {{QStringLiteral("cdMovAnimais2"), nulo}, {QStringLiteral("cdLote2"), nulo}, {QStringLiteral("cdGranja"), nulo},
                             {QStringLiteral("cdSalaLote2"), nulo}},
                            {{QStringLiteral("cdMovAnimais"), TmrCustomSQL::CodigoSQL(linha.cdMovAnimais)}});
    ExcluiCompraOutraGranja(linha.cdMovAnimais2);
    // With the purchase removed, the lot that had received the animals must still hold; if they
    // were already used there, the change is refused and the save stops.
    if (p.existe) ValidaLoteDestino(QLatin1Char('A'), p.cdEmpresa, p.cdSala, p.cdLote, p.cdFase);
}
