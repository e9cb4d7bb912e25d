/*
 * Enters a purchase or sale note as a whole: the user picks the note, sees its items and opens a
 * single-item form for each insert, edit or delete. Buttons, double click and Alt shortcuts all
 * end in AbreItem, which lends the item form this form's connection and then rereads the list
 * through CarregaItens. Items are written as they are made, so the note stays locked from the
 * first opened item until LimpaCampos, and cancelling asks first. ItensControle holds rations
 * refused for negative stock and keeps the confirm back. m_tipo must be set before PreparaTela,
 * which shapes the screen by it.
 */
#include "feedmill/forms/TffabCadESColetivaIAE.h"

#include "core/db/vdQuery.h"
#include "core/sql/listas/ListasFinanceiras.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "feedmill/ItensNotaFabrica.h"
#include "feedmill/forms/TffabCadCompraIngredienteIAE.h"
#include "feedmill/forms/TffabCadCompraRacaoConsumoAuto.h"
#include "feedmill/forms/TffabCadContaNotaIAE.h"
#include "feedmill/forms/TffabFormCadCompra.h"
#include "feedmill/forms/TffabFormCadVenda.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace {
// The order fixes the grid: headers, widths and the texts of mostraItens are arrays in this same
// sequence, and NumColunas must stay last because it is the count.
enum { ColTipo, ColNome, ColQuantidade, ColUnitario, ColTotal, ColObservacao, NumColunas };

// Builds the number mask for a count of decimals: 3 gives "#,##0.000", and 0 or less gives "#,##0"
// with no decimal point.
QString mascara(int casas) {
    return casas > 0 ? QStringLiteral("#,##0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("#,##0");
}

// Read-only and out of the focus chain, so Tab passes over the fields that merely show the note's
// data.
QLineEdit* valorSomenteLeitura(QWidget* pai, const char* nome, int x, int y, int largura) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setGeometry(x, y, largura, 21);
    return e;
}

QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura = 110) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y, largura, 21);
    return l;
}

// A button's work: a refusal already told the user stops it quietly.
void protegido(const std::function<void()>& passo) {
    // Any other exception goes on to the caller, so real errors are not hidden here.
    try {
        passo();
    } catch (const EAbortSilencioso&) {
    }
}

// The kind's message as the translation layer loaded it, else the built-in text.
QString mensagemFabrica(const QString& carregada, const QString& padrao) { return carregada.isEmpty() ? Traduz(padrao) : carregada; }
}  // namespace

TffabCadESColetivaIAE::TffabCadESColetivaIAE(QWidget* parent) : TfvdFormConfirmarCancelarCadTransaction(parent) {
    setObjectName(QStringLiteral("ffabCadESColetivaIAE"));
    setWindowTitle(QStringLiteral("Compra/Venda coletiva"));
    resize(720, 470);
    QWidget* p = vdPanel1;
    stNota = new TvdStaticText(QStringLiteral("&Número da nota"), p);
    stNota->setObjectName(QStringLiteral("stNota"));
    stNota->SetvdRequiredField(true);
    stNota->setGeometry(16, 40, 110, 21);
    seNota = CriaControle<TvdSearch>(p, "seNota", 160);
    seNota->move(130, 40);
    stNota->SetFocusControl(seNota);
    btFichaNota = new TvdBitBtn(p);
    btFichaNota->setObjectName(QStringLiteral("btFichaNota"));
    btFichaNota->setText(QStringLiteral("Ficha"));
    btFichaNota->setGeometry(294, 40, 44, 21);
    stDataCompra = rotulo(p, "stDataCompra", QStringLiteral("Data da Compra"), 16, 66);
    edDataCompraValue = valorSomenteLeitura(p, "edDataCompraValue", 130, 66, 100);
    stFornecedor = rotulo(p, "stFornecedor", QStringLiteral("Fornecedor"), 250, 66, 80);
    edFornecedorValue = valorSomenteLeitura(p, "edFornecedorValue", 330, 66, 220);
    stValorNota = rotulo(p, "stValorNota", QStringLiteral("Valor da nota"), 16, 92);
    edValorNotaValue = valorSomenteLeitura(p, "edValorNotaValue", 130, 92, 100);
    lbTituloItens = rotulo(p, "lbTituloItens", QStringLiteral("Itens da compra"), 16, 122, 200);
    gridItens = new QTableWidget(0, NumColunas, p);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Nome"), QStringLiteral("Quantidade"),
                                          QStringLiteral("Unitario"), QStringLiteral("Total (R$)"), QStringLiteral("Observação")});
    gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    gridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridItens->verticalHeader()->hide();
    gridItens->setGeometry(16, 144, 560, 240);
    const int larguras[NumColunas] = {90, 170, 90, 80, 90, 160};
    for (int c = 0; c < NumColunas; ++c) gridItens->setColumnWidth(c, larguras[c]);
    gridItens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PanelButtons = new QWidget(p);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    PanelButtons->setGeometry(584, 144, 120, 240);
    auto* coluna = new QVBoxLayout(PanelButtons);
    coluna->setContentsMargins(0, 0, 0, 0);
    // The tag does double duty: 0 to 3 are passed on by AbrirCadUnicoClick as the item kind, so
    // they must match the order of the kinds in criaItem, while 4 and 5 mean edit and delete.
    auto botao = [&](const char* nome, const QString& texto, int tag) {
        auto* b = new TvdBitBtn(PanelButtons);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->SetTag(tag);
        b->setMinimumHeight(32);
        coluna->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tag] { protegido([&] { AbrirCadUnicoClick(tag); }); });
        return b;
    };
    spIngrediente = botao("spIngrediente", QStringLiteral("Ingrediente"), 0);
    spNucleo = botao("spNucleo", QStringLiteral("Núcleo"), 1);
    spRacao = botao("spRacao", QStringLiteral("Ração"), 2);
    spDespesas = botao("spDespesas", QStringLiteral("Despesas"), 3);
    spEditar = botao("spEditar", QStringLiteral("Editar"), 4);
    spExcluir = botao("spExcluir", QStringLiteral("Excluir"), 5);
    coluna->addStretch();
    stVlTotalItens = rotulo(p, "stVlTotalItens", QStringLiteral("Valor Total dos itens"), 330, 390, 140);
    stVlTotalItensValue = rotulo(p, "stVlTotalItensValue", QStringLiteral("0,00"), 470, 390, 106);
    stVlTotalItensValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(btFichaNota, &QPushButton::clicked, this, [this] { btFichaNotaClick(); });
    // A double click takes the same path as the Editar button, tag 4, and acts on the current row.
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this](int, int) { protegido([&] { AbrirCadUnicoClick(4); }); });
    seNota->vdAfterLookup = [this](QObject*) { seNotavdAfterLookup(); };
    // a note registered from the lookup is of this collective's kind, on its connection
    seNota->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) {
        // Called by name through Qt's meta-object, so this form needs no knowledge of the
        // registration form's class; m_tipo is read when the form opens, not when the handler is
        // set.
        if (f) QMetaObject::invokeMethod(f, "SetTipoNota", Q_ARG(QString, m_tipo));
        eventoOnAfterCreateForm(o, f);
    };
    seNota->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    // Kept as a replaceable function; AbreItem goes on to read the item form's result as soon as
    // this returns, so a replacement must also return after the form is finished.
    ExibeItem = [](TfvdFormConfirmarCancelarCad2002& f) { return f.exec(); };
    PrimeiroControle = seNota;
}

// Puts images on the buttons and starts with no pending item change. A button whose normal image
// is missing is skipped and keeps its caption, which PreparaTela later relies on for spDespesas.
void TffabCadESColetivaIAE::FormCreate() {
    TfvdFormConfirmarCancelarCadTransaction::FormCreate();
    ItensAlterados = false;
    const struct {
        TvdBitBtn* b;
        const char* nome;
    } bitmaps[] = {{spExcluir, "EXCLUIR"},       {spEditar, "EDITAR"},         {spDespesas, "BT_PAGAR"},       {spRacao, "BT_RACAO"},
                   {spNucleo, "BT_NUCLEO"},      {spIngrediente, "BT_INGREDIENTE"}, {btFichaNota, "BT_FICHA_NOTA"}};
    for (const auto& b : bitmaps) {
        const QString nome = QString::fromLatin1(b.nome);
        // EXCLUIR and EDITAR carry no _UP suffix
        const QString normal = nome == QLatin1String("EXCLUIR") || nome == QLatin1String("EDITAR") ? nome : nome + QStringLiteral("_UP");
        if (ImagemRecurso(normal).isNull()) continue;
        b.b->setText(QString());
        CarregaBitmapsBotao(b.b, normal, nome + QStringLiteral("_OVER"), nome + QStringLiteral("_DOWN"));
    }
}

// Takes the letter trimmed and in upper case, so " e " is stored as "E". On a refusal m_tipo keeps
// its former value and therefore is never left empty, which the uses of m_tipo.at(0) need.
bool TffabCadESColetivaIAE::SetTipoTela(const QString& tipo) {
    const QString erro = ErroTipoTelaColetiva(tipo.trimmed().toUpper());
    if (!erro.isEmpty()) {
        ::MensagemErro(Traduz(erro));
        return false;
    }
    m_tipo = tipo.trimmed().toUpper();
    return true;
}

void TffabCadESColetivaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("evdNota"));
    SetCampoChave(QStringLiteral("cdNota"));
    ControleChave = nullptr;
}

// Fits the screen to the kind of note: lookup, captions, hints, visible buttons, and then the
// width. The positions are worked out from the grid outwards, so the column must be hidden before
// the sum and the grid resized before its neighbours move.
void TffabCadESColetivaIAE::PreparaTela() {
    const bool venda = m_tipo == QLatin1String("E");
    ConfiguraPesquisaNota(seNota, m_tipo);
    // Replaces the query with one of this kind's notes, latest date first.
    seNota->Config.vdSQL = ListaSQL::SQLNotas(m_tipo, QStringLiteral("dtNota DESC, nuNota"), {}, {});
    seNota->SetvdConnection(Ciclo.Conexao());
    const QString palavra = Traduz(venda ? QStringLiteral("Venda") : QStringLiteral("Compra"));
    setWindowTitle(palavra + QStringLiteral(" coletiva"));
    spIngrediente->setToolTip(Traduz(QStringLiteral("Clique aqui para adicionar uma ")) + palavra + QStringLiteral(" de INGREDIENTE (Alt+I)"));
    spNucleo->setToolTip(Traduz(QStringLiteral("Clique aqui para adicionar uma ")) + palavra + QStringLiteral(" de NÚCLEO (Alt+N)"));
    spRacao->setToolTip(Traduz(QStringLiteral("Clique aqui para adicionar uma ")) + palavra + QStringLiteral(" de RAÇÃO (Alt+R)"));
    // Only a button without an image shows text; FormCreate emptied the caption of one that has
    // it.
    if (spDespesas->icon().isNull()) spDespesas->setText(Traduz(venda ? QStringLiteral("Receitas") : QStringLiteral("Despesas")));
    spDespesas->setToolTip(Traduz(venda ? QStringLiteral("Clique aqui para adicionar uma RECEITA (Alt+D)")
                                        : QStringLiteral("Clique aqui para adicionar uma DESPESA (Alt+D)")));
    spEditar->setToolTip(Traduz(QStringLiteral("Clique aqui para EDITAR uma ")) + palavra + QStringLiteral(" (Alt+E)"));
    spExcluir->setToolTip(Traduz(QStringLiteral("Clique aqui para EXCLUIR uma ")) + palavra + QStringLiteral(" (Alt+X)"));
    const TConfiguracaoFabrica& cfg = ConfiguracaoFabrica;
    // The mill's settings say which products it sells, and the kind of note decides with them
    // which insert buttons are shown.
    const TBotoesColetiva b = BotoesColetiva(m_tipo.at(0), cfg.VendeIngrediente, cfg.VendeNucleo, cfg.VendeRacao);
    // the layout moves the buttons below into the freed places
    spIngrediente->setVisible(b.ingrediente);
    spNucleo->setVisible(b.nucleo);
    spRacao->setVisible(b.racao);
    stFornecedor->setText(Traduz(venda ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor")));
    stDataCompra->setText(Traduz(venda ? QStringLiteral("Data de venda") : QStringLiteral("Data da Compra")));
    lbTituloItens->setText(Traduz(venda ? QStringLiteral("Itens da venda") : QStringLiteral("Itens da compra")));
    stValorNota->setText(Traduz(QStringLiteral("Valor da nota")));
    // a purchase has no observation: the form narrows by the column's width
    gridItens->setColumnHidden(ColObservacao, !venda);
    // With a 1 pixel frame a purchase gives 2 + 18 + 520 = 540, and a sale, with the 160 of the
    // observation, 700. The button panel then starts at 16 + 540 + 8 = 564 and the form is 564 +
    // 120 + 16 = 700 wide for a purchase.
    int largura = 2 * gridItens->frameWidth() + 18;  // room for the vertical scroll bar
    for (int c = 0; c < NumColunas; ++c)
        if (!gridItens->isColumnHidden(c)) largura += gridItens->columnWidth(c);
    gridItens->resize(largura, gridItens->height());
    PanelButtons->move(gridItens->x() + largura + 8, PanelButtons->y());
    resize(PanelButtons->x() + PanelButtons->width() + 16, height());
    stVlTotalItensValue->move(gridItens->x() + largura - stVlTotalItensValue->width(), stVlTotalItensValue->y());
    stVlTotalItens->move(stVlTotalItensValue->x() - stVlTotalItens->width(), stVlTotalItens->y());
    TfvdFormConfirmarCancelarCadTransaction::PreparaTela();
}

QString TffabCadESColetivaIAE::NotaAtual() const { return CodigoEscolhido(seNota, "cdNota"); }

// Index in Itens of the selected row. Without a valid selection the first item stands in, and -1
// is the answer only when the list is empty, so callers must test for that before using Itens.at.
int TffabCadESColetivaIAE::ItemAtual() const {
    const int linha = gridItens->currentRow();
    return linha >= 0 && linha < Itens.size() ? linha : (Itens.isEmpty() ? -1 : 0);
}

// Positions the lookup on the note of the given record, if there is one. Header and items are
// loaded by the lookup's handler and not here.
void TffabCadESColetivaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdField nota = dsDadosCad->FindField(QStringLiteral("cdNota"));
    if (nota.IsNull() || nota.AsString().trimmed().isEmpty()) return;
    seNota->PesquisaCodigo(nota.AsString().trimmed());
}

// Runs for an emptied lookup too: NotaAtual is then empty, and the header is cleared along with
// the list.
void TffabCadESColetivaIAE::seNotavdAfterLookup() {
    const QString nota = NotaAtual();
    CarregaCabecalhoNota(nota);
    CarregaItens(nota);
}

// Shows the note's date, party and value. The date is also kept in m_dataNota, which AbreItem
// proposes as the entry date of a new item; it is reset first so that a former note's date cannot
// remain.
void TffabCadESColetivaIAE::CarregaCabecalhoNota(const QString& cdNota) {
    m_dataNota = {};
    if (cdNota.trimmed().isEmpty()) {
        seNota->Clear();
        edDataCompraValue->clear();
        edFornecedorValue->clear();
        edValorNotaValue->clear();
        stVlTotalItensValue->setText(QStringLiteral("0,00"));
        return;
    }
    TvdQuery q(Ciclo.Conexao());
    fabSQLFirebird.SelecionaNota(q, cdNota);
    if (!q.IsEmpty()) {
        m_dataNota = q.FieldByName(QStringLiteral("dtNota")).AsDate();
        edDataCompraValue->setText(m_dataNota.toString(QStringLiteral("dd/MM/yyyy")));
        edFornecedorValue->setText(q.FieldByName(QStringLiteral("nmEntidade")).AsString().trimmed());
        edValorNotaValue->setText(FormataMascara(q.FieldByName(QStringLiteral("vlTotalNota")).AsFloat(), mascara(ConfiguracaoFabrica.CasasValor())));
    }
    q.Close();
}

// Rereads the items from the database on this form's connection, so it sees the changes not yet
// committed. The list, the total and the control list are renewed together and must stay in step.
void TffabCadESColetivaIAE::CarregaItens(const QString& cdNota) {
    TvdQuery q(Ciclo.Conexao());
    Itens = ItensNotaColetiva(q, cdNota);
    mostraItens();
    // totals are money: two decimals
    stVlTotalItensValue->setText(Itens.isEmpty() ? QStringLiteral("0,00") : FormataMascara(TotalItensColetiva(Itens), mascara(2)));
    // A blocked ration is checked against the fresh list, so that deleting its item can free the
    // confirm.
    ItensControle = PodaRacoesBloqueadas(ItensControle, Itens);
}

void TffabCadESColetivaIAE::mostraItens() {
    const int casasQ = ConfiguracaoFabrica.CasasQuantidade(), casasV = ConfiguracaoFabrica.CasasValor();
    // Going through zero rows drops the old cells before the new ones are made.
    gridItens->setRowCount(0);
    gridItens->setRowCount(int(Itens.size()));
    for (int i = 0; i < Itens.size(); ++i) {
        const TItemNotaColetiva& it = Itens.at(i);
        const QString textos[NumColunas] = {it.tipo,
                                            it.nome,
                                            TextoQuantidadeColetiva(it.quantidade, casasQ),
                                            TextoQuantidadeColetiva(it.unitario, casasV),
                                            FormataMascara(it.total, mascara(2)),
                                            it.observacao};
        for (int c = 0; c < NumColunas; ++c) {
            auto* celula = new QTableWidgetItem(textos[c]);
            if (c >= ColQuantidade && c <= ColTotal) celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridItens->setItem(i, c, celula);
        }
    }
    // Row 0 becomes current after each reload, so edit and delete have a target whenever the list
    // is not empty.
    if (!Itens.isEmpty()) gridItens->setCurrentCell(0, ColNome);
}

// Edit and delete on an empty list end without a message, before the note is asked for. The
// required-field check may abort by exception, which the buttons' wrapper swallows.
void TffabCadESColetivaIAE::AbrirCadUnicoClick(int tag) {
    if ((tag == 4 || tag == 5) && Itens.isEmpty()) return;
    // a note must be chosen first
    ValidaCamposObrigatorios();
    if (tag == 4 || tag == 5) {
        const int i = ItemAtual();
        // The mode letter 'E' means delete here, unlike m_tipo, where 'E' means a sale note. The
        // kind comes from the item's own type text.
        AbreItem(IndiceTipoItemColetiva(Itens.at(i).tipo), tag == 4 ? QLatin1Char('A') : QLatin1Char('E'));
    } else {
        AbreItem(tag, QLatin1Char('I'));
    }
}

// Overridden by the farm variant, whose form also books the consumption.
TfvdFormConfirmarCancelarCad2002* TffabCadESColetivaIAE::CriaFormCompraRacao() { return new TffabCadCompraRacaoIAE(this); }

// Chooses the form by kind and by purchase or sale. It answers null where no form exists, as for a
// nucleus on a purchase note, and AbreItem then stops before changing any state. Expenses and
// incomes share one form, told apart by TipoNota.
TfvdFormConfirmarCancelarCad2002* TffabCadESColetivaIAE::criaItem(int indice) {
    const bool venda = m_tipo == QLatin1String("E");
    switch (indice) {
        case ItemIngrediente:
            if (venda) return new TffabCadVendaIngredienteIAE(this);
            return new TffabCadCompraIngredienteIAE(this);
        case ItemNucleo: return venda ? new TffabCadVendaMisturaIAE(this) : nullptr;
        case ItemRacao:
            if (venda) return new TffabCadVendaRacaoIAE(this);
            return CriaFormCompraRacao();
        case ItemDespesas:
        case ItemReceitas: return new TffabCadContaNotaIAE(this);
        default: return nullptr;
    }
}

// Runs one item form from creation to result. The order matters: flags, operation, connection and
// the record are set before PreparaTela, the note and date after it, and the outcome is read
// before the form is destroyed. The list is reread whether the user confirmed or not.
void TffabCadESColetivaIAE::AbreItem(int indice, QChar modo) {
    const bool inclusao = modo == QLatin1Char('I');
    const int atual = ItemAtual();
    if (!inclusao && atual < 0) return;
    std::unique_ptr<TfvdFormConfirmarCancelarCad2002> item(criaItem(indice));
    if (!item) return;
    // Marked on opening, not on confirming, so even an item form that was cancelled makes Cancelar
    // ask. The note is locked at the same time, since items of one note are now in the
    // transaction.
    ItensAlterados = true;
    seNota->setEnabled(false);
    // The unique_ptr owns the form. Deletion on close would destroy it a second time and also take
    // away the results read after ExibeItem.
    item->setAttribute(Qt::WA_DeleteOnClose, false);
    item->GaranteCriacao();
    // The casts tell the form families apart; the pointers that do not apply are null and guard
    // the family's own fields below.
    auto* compra = qobject_cast<TffabFormCadCompra*>(item.get());
    auto* venda = qobject_cast<TffabFormCadVenda*>(item.get());
    auto* conta = qobject_cast<TffabCadContaNotaIAE*>(item.get());
    if (compra) compra->ItemColetivo = true;
    if (venda) venda->ItemColetivo = true;
    if (conta) {
        conta->ItemColetivo = true;
        // an account registered from the line's lookup is an expense on a purchase note, an income on a sale note
        conta->TipoNota = m_tipo;
    }
    item->SetOperacao(modo);
    // Sharing the connection puts the item's writes into this form's transaction, so Confirmar and
    // Cancelar cover them.
    item->SetConexao(Ciclo.Conexao());
    std::unique_ptr<TvdQuery> dados;
    if (!inclusao) {
        dados = std::make_unique<TvdQuery>(Ciclo.Conexao());
        // The record is fetched by the item's entry key, with a query that differs by kind of item
        // and of note.
        dados->SQL() << SQLItemNotaColetiva(indice, Itens.at(atual).chaveLancamento, m_tipo.at(0));
        dados->Open();
        item->dsDadosCad = dados.get();
    }
    item->PreparaTela();
    if (inclusao) {
        const QString nota = NotaAtual();
        TvdSearch* seNotaItem = compra ? compra->seNota : venda ? venda->seNota : conta ? conta->seNota : nullptr;
        // A new item receives the collective's note by lookup, so the item form's own handlers run
        // as if the user had chosen it.
        if (seNotaItem) seNotaItem->PesquisaCodigo(nota);
        // Set once more after the lookup, so the collective's kind holds whatever the lookup's
        // handlers did.
        if (conta) conta->TipoNota = m_tipo;
        TvdDate* data = compra ? compra->dtLancamento : venda ? venda->dtLancamento : nullptr;
        if (data && m_dataNota.isValid()) data->SetData(m_dataNota);
    }
    ExibeItem(*item);
    // Filled in one case: a ration sale left unconfirmed because of negative stock, on a mill that
    // produces ration from consumption. The name is copied now because the form is about to be
    // destroyed.
    QString bloqueada;
    if (venda && indice == ItemRacao && !item->Confirmou() && venda->UltimoErro == MensagemEstoqueNegativo &&
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo)
        bloqueada = venda->seProduto->text().trimmed();
    // Destroyed while dados, which the form points to, is still alive.
    item.reset();
    CarregaItens(NotaAtual());
    ItensControle = AcrescentaRacaoBloqueada(ItensControle, bloqueada, Itens);
}

// Alt+I, N, R and D insert, Alt+E edits and Alt+X deletes. A recognised letter counts as handled
// even when this note does not allow the kind or the list is empty, so it does not go on to the
// base form.
bool TffabCadESColetivaIAE::FormKeyDown(QWidget* receptor, QKeyEvent* e) {
    if (e->modifiers() & Qt::AltModifier) {
        int indice = -1;
        switch (e->key()) {
            case Qt::Key_I: indice = ItemIngrediente; break;
            case Qt::Key_N: indice = ItemNucleo; break;
            case Qt::Key_R: indice = ItemRacao; break;
            case Qt::Key_D: indice = ItemDespesas; break;
            case Qt::Key_E:
            case Qt::Key_X:
                if (!Itens.isEmpty()) {
                    const int i = ItemAtual();
                    AbreItem(IndiceTipoItemColetiva(Itens.at(i).tipo), e->key() == Qt::Key_E ? QLatin1Char('A') : QLatin1Char('E'));
                }
                return true;
            default: break;
        }
        if (indice >= 0) {
            if (AtalhoInsereNaColetiva(m_tipo.at(0), indice)) AbreItem(indice, QLatin1Char('I'));
            return true;
        }
    }
    return TfvdFormConfirmarCancelarCadTransaction::FormKeyDown(receptor, e);
}

// A blocked ration still on the note stops the confirm with its name in the message. The form
// stays open and nothing is committed, so the user can delete the item and try again.
void TffabCadESColetivaIAE::btConfirmarClick() {
    const QString racao = RacaoBloqueadaNaNota(ItensControle, Itens);
    if (!racao.isEmpty()) {
        ::MensagemErro(mensagemFabrica(MensagensFabrica::msg_eBloqueioVendaColetivaRacaoEstoqueNegativo, MsgRacaoBloqueadaColetiva), {racao});
        return;
    }
    TfvdFormConfirmarCancelarCadTransaction::btConfirmarClick();
}

// Asks only if an item form was opened; any answer but 6 leaves the form and its changes as they
// are.
void TffabCadESColetivaIAE::btCancelarClick() {
    if (ItensAlterados) {
        const QString palavra = Traduz(m_tipo == QLatin1String("E") ? QStringLiteral("Venda") : QStringLiteral("Compra"));
        if (::MensagemConfirmacao(mensagemFabrica(MensagensFabrica::msg_cCancelarESColetiva, MsgCancelarColetiva), {palavra}) != 6) return;
    }
    TfvdFormConfirmarCancelarCadTransaction::btCancelarClick();
}

void TffabCadESColetivaIAE::GravaDados() {
    // the items are already written in the form's transaction; the note itself is not touched
    TfvdFormConfirmarCancelarCadTransaction::GravaDados();
}

// Makes the form ready for another note: the lookup is unlocked, and both lists are emptied so
// that a blocked ration of the former note cannot hold back the next.
void TffabCadESColetivaIAE::LimpaCampos() {
    TfvdFormConfirmarCancelarCadTransaction::LimpaCampos();
    ItensAlterados = false;
    seNota->setEnabled(true);
    CarregaCabecalhoNota({});
    Itens.clear();
    ItensControle.clear();
    mostraItens();
}

void TffabCadESColetivaIAE::btFichaNotaClick() {
    TvdQuery q(Ciclo.Conexao());
    ImprimeItensNota(q, seNota, this);
}

TfmrfabCadESColetivaIAE::TfmrfabCadESColetivaIAE(QWidget* parent) : TffabCadESColetivaIAE(parent) {
    setObjectName(QStringLiteral("fmrfabCadESColetivaIAE"));
}

// Supplies the farm's form for the ration purchase alone; the rest of the collective is inherited.
TfvdFormConfirmarCancelarCad2002* TfmrfabCadESColetivaIAE::CriaFormCompraRacao() { return new TffabCadCompraRacaoConsumoAuto(this); }
