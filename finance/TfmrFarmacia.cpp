/*
 * Shows the pharmacy's purchases, sales and stock adjustments in one grid, and the module's
 * settings on a second page. The selected button fills the side tree, and the tree item's number,
 * kept in m_item by AtualizaDados, decides the query, columns, entry form and listing type. The
 * settings page has no save button: it is written when the user leaves it, by button, by tree item
 * or by closing the form. Those three paths rely on m_item still naming the page being left. The
 * movement filter lives in a row per company and user, which leFiltro copies into the members the
 * query uses.
 */
#include "finance/TfmrFarmacia.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/TfmrFiltroRelFarmacia.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/util/FormHelpers.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdTreeView.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/main/fmrMenu.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// These numbers must match the ones after "#" in the tree items built by CarregaItens, since
// vdItemID() is compared with them.
constexpr int kItemCompra = 1, kItemVenda = 2, kItemAcerto = 3, kItemConfig = 21;

// A null field gives empty text and blanks are trimmed, so callers can test a code with isEmpty()
// alone.
QString campoTexto(TvdQuery& q, const char* campo) {
    const TvdField f = q.FindField(QString::fromLatin1(campo));
    return f.IsNull() ? QString() : f.AsString().trimmed();
}
}  // namespace

TfmrFarmacia::TfmrFarmacia(QWidget* parent) : TfvdFormCadGrid2ListBase2002(parent) {
    setObjectName(QStringLiteral("fmrFarmacia"));
    setWindowTitle(QStringLiteral("Cadastro de Compras"));
    resize(1100, 640);
    Botao1->setText(QStringLiteral("Vacina / Medic."));
    // Tag 0 makes CarregaItens build the movements tree; tag 1, on btConfig, makes it build the
    // settings tree.
    Botao1->SetTag(0);
    Botao1->vdTabSheet = nullptr;  // the tree chooses the page
    Botao1->resize(150, 36);
    btConfig = new TvdBitBtn(pnBotoes);
    btConfig->setObjectName(QStringLiteral("btConfig"));
    btConfig->setText(QStringLiteral("Configurações"));
    btConfig->SetTag(1);
    btConfig->resize(150, 36);
    pnBotoes->vdMargin = 180;

    // The movements' grid takes the place of the base's plain one on its page.
    TvdDBGrid* grade = TrocaGradeDados(QStringLiteral("gridMovimentos"));
    // This is the same grid the base reaches as gridDados, which PreparaFormCadastro uses to find
    // the current row.
    gridMovimentos = grade;
    // Marks a purchase row whose cdGranja is filled with its own text colour. Other movement kinds
    // and a closed query keep the default colour, and the column index is checked because a result
    // may lack that field.
    grade->OnCorTexto = [this](int linha, QColor& cor) {
        if (m_item != kItemCompra || !qyDados->Active()) return;
        const int c = qyDados->IndiceCampo(QStringLiteral("cdGranja"));
        if (c >= 0 && !qyDados->Valor(linha, c).isNull()) cor = CorTColor(CorCompraOutraGranja);
    };

    // Created without a parent, as adding it to the page control gives it one.
    tabConfig = new QWidget;
    tabConfig->setObjectName(QStringLiteral("tabConfig"));
    vdPageControl1->addTab(tabConfig, QStringLiteral("Configurações"));
    rgVendeVacinaMedicamento = new TvdRadioGroup(tabConfig);
    rgVendeVacinaMedicamento->setObjectName(QStringLiteral("rgVendeVacinaMedicamento"));
    rgVendeVacinaMedicamento->SetCaption(QStringLiteral(" Você vende vacina/medicamento? "));
    // In both yes/no groups index 0 is "Sim" and 1 is "Não". Loading and saving depend on that
    // order, not on the captions.
    rgVendeVacinaMedicamento->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    rgVendeVacinaMedicamento->SetColumns(2);
    rgVendeVacinaMedicamento->setGeometry(16, 16, 760, 48);
    pnPorcentagem = new TGroupBox(QStringLiteral("Preço sugerido na venda de Vacina/Medicamento"), tabConfig);
    pnPorcentagem->setObjectName(QStringLiteral("pnPorcentagem"));
    pnPorcentagem->setGeometry(16, 74, 560, 110);
    auto* lbPercentual = new QLabel(QStringLiteral("Adicionar ao custo o percentual de"), pnPorcentagem);
    lbPercentual->setGeometry(16, 28, 220, 18);
    edPercentualVenda = CriaNumero(pnPorcentagem, "edPercentualVenda", 1, 70);
    edPercentualVenda->move(240, 26);
    // The value that stays when the farm has no stored percentage.
    edPercentualVenda->SetValor(0);
    auto* lbPorcento = new QLabel(QStringLiteral("%"), pnPorcentagem);
    lbPorcento->setGeometry(316, 28, 20, 18);
    rgTipoCusto = new TvdRadioGroup(pnPorcentagem);
    rgTipoCusto->setObjectName(QStringLiteral("rgTipoCusto"));
    rgTipoCusto->SetCaption(QStringLiteral("Calcular o custo pela.. "));
    // Index 0 means the last purchase and 1 the weighted average, matching cfg.ultimaCompra when
    // the settings are read and written.
    rgTipoCusto->SetItems({QStringLiteral("Última compra"), QStringLiteral("Média ponderada")});
    rgTipoCusto->SetColumns(2);
    rgTipoCusto->setGeometry(16, 54, 520, 46);
    rgRegistraConsumoVacinaPelaCompra = new TvdRadioGroup(tabConfig);
    rgRegistraConsumoVacinaPelaCompra->setObjectName(QStringLiteral("rgRegistraConsumoVacinaPelaCompra"));
    rgRegistraConsumoVacinaPelaCompra->SetCaption(
        QStringLiteral(" Você deseja registrar automaticamente o consumo de &vacina/medicamento a partir da compra? "));
    rgRegistraConsumoVacinaPelaCompra->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    rgRegistraConsumoVacinaPelaCompra->SetColumns(2);
    rgRegistraConsumoVacinaPelaCompra->resize(760, 48);
    rgVendeVacinaMedicamento->OnClick = [this] { rgVendeVacinaMedicamentoClick(); };
    rgRegistraConsumoVacinaPelaCompra->OnClick = [this] { rgRegistraConsumoVacinaPelaCompraClick(); };

    auto editar = spEditar->OnClick;
    // The earlier handler is kept and runs first, then the current movement is checked for
    // alteration ("A"). A refusal has already shown its message, so the silent exception only
    // stops the click.
    spEditar->OnClick = [this, editar] {
        if (editar) editar();
        if (!VerificaAlteraExclui(QLatin1Char('A'))) throw EAbortSilencioso();
    };
    auto excluir = spExcluir->OnClick;
    // Same order as for editing, with "E" asking whether the movement may be deleted.
    spExcluir->OnClick = [this, excluir] {
        if (excluir) excluir();
        if (!VerificaAlteraExclui(QLatin1Char('E'))) throw EAbortSilencioso();
    };
    // A form this program does not hold yet (the adjustment, the movement filter) says so.
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir, spFiltro}) GuardaDisponibilidade(b);
    spVisualizar->OnClick = nullptr;  // the listing has a period of its own: it opens on an empty list too
    spVisualizar->SetvdFormName(QStringLiteral("fmrFiltroRelFarmacia"));
    spVisualizar->vdEventos.vdOnAfterCreateForm = [this](QObject*, QWidget* f) { spVisualizarvdOnAfterCreateForm(f); };
    spFiltro->SetvdFormName(QStringLiteral("fmrFiltroMovVacina"));

    // The page's settings as the farm holds them.
    m_carregandoConfig = true;
    pnPorcentagem->setVisible(!vdAplicacao.GetMultiLanguage());
    rgRegistraConsumoVacinaPelaCompra->SetItemIndex(ContextoGranja.flConsumoVacinaPelaCompra ? 0 : 1);
    rgVendeVacinaMedicamento->SetItemIndex(ContextoGranja.FlagS(QStringLiteral("flVendeVacinaMedicamento")) ? 0 : 1);
    if (TvdConnection* c = qyDados->Connection()) {
        const TConfigFarmacia cfg = LeConfigFarmacia(*c, vdAplicacao.GetEmpresa());
        // Without a stored percentage neither the cost basis nor the percentage is loaded, and
        // both controls keep their initial state.
        if (cfg.temPercentual) {
            rgTipoCusto->SetItemIndex(cfg.ultimaCompra ? 0 : 1);
            edPercentualVenda->SetValor(cfg.percentual);
        }
    }
    // Lowered only after the groups are filled: while it is up,
    // rgRegistraConsumoVacinaPelaCompraClick returns at once, so loading a value cannot count as
    // the user's choice.
    m_carregandoConfig = false;
    // Called directly to lay out the page for the answer just loaded.
    rgVendeVacinaMedicamentoClick();
    leFiltro();
}

// Copies the stored filter into the members that AtualizaDados and MontaTextoFiltro read. Without
// a connection, company, user or row it returns early and leaves the members and the period as
// they were, so a caller that wants a clean start must clear them first.
void TfmrFarmacia::leFiltro() {
    TvdConnection* c = qyDados->Connection();
    const QString empresa = vdAplicacao.GetEmpresa(), usuario = vdAplicacao.GetUsuario();
    if (!c || empresa.trimmed().isEmpty() || usuario.trimmed().isEmpty()) return;
    // The returned key identifies the filter row of this company and user, which is then read
    // whole.
    const QString chave = GaranteFiltroMovVacina(*c, empresa, usuario);
    TvdQuery q(c);
    q.SQL() << QStringLiteral("SELECT * FROM emrFiltroMovVacina WHERE cdFiltroMovVacina = ") + TmrCustomSQL::CodigoSQL(chave);
    q.Open();
    if (q.IsEmpty()) return;
    m_diasFiltro = campoTexto(q, "dias");
    const TvdField ini = q.FieldByName(QStringLiteral("dtInicial")), fim = q.FieldByName(QStringLiteral("dtFinal"));
    cdVacinaFiltro = campoTexto(q, "cdVacina");
    cdEntidadeFiltro = campoTexto(q, "cdEntidade");
    cdLoteFiltro = campoTexto(q, "cdLote");
    // The end date goes before the start date. A null column becomes an invalid date, meaning that
    // side is open: a stored start of 1 March with a null end filters from 1 March onwards.
    SetPeriodo(m_diasFiltro, fim.IsNull() ? QDate() : fim.AsDate(), ini.IsNull() ? QDate() : ini.AsDate());
}

void TfmrFarmacia::FormShow() {
    Botao1->setText(Traduz(QStringLiteral("Vacina / Medic.")).toUpper());
    TfvdFormCadGrid2ListBase2002::FormShow();
}

// Builds the tree for the selected button; with none selected the tree is left alone. The group
// headings carry no item data, while the entries below them name a page and an item number.
void TfmrFarmacia::CarregaItens() {
    TvdBitBtn* b = pnBotoes->GetSelecionado();
    if (!b) return;
    if (b->Tag() == 0) {
        QTreeWidgetItem* no = ListEsq->AdicionaItem(nullptr, Traduz(QStringLiteral("Eventos")), 2, 2, {});
        ListEsq->AdicionaItem(no, Traduz(QStringLiteral("Compra de Vacina/Medicamento")), 0, 0, QStringLiteral("TabSheet1#1"));
        // The sales entry depends on the flag set on the settings page, which is why that page
        // must be saved before this tree is rebuilt.
        if (ContextoGranja.FlagS(QStringLiteral("flVendeVacinaMedicamento")))
            ListEsq->AdicionaItem(no, Traduz(QStringLiteral("Venda de Vacina/Medicamento")), 0, 0, QStringLiteral("TabSheet1#2"));
        if (!EhIntegradora(Integradoras::Pollenta))
            ListEsq->AdicionaItem(no, Traduz(QStringLiteral("Acerto de Estoque")), 0, 0, QStringLiteral("TabSheet1#3"));
    } else {
        QTreeWidgetItem* no = ListEsq->AdicionaItem(nullptr, Traduz(QStringLiteral("Configurações")), 2, 2, {});
        // The 21 here is kItemConfig, the value that triggers saving when the page is left.
        ListEsq->AdicionaItem(no, Traduz(QStringLiteral("Configurações")), 0, 0, QStringLiteral("tabConfig#21"));
    }
}

void TfmrFarmacia::pnBotoesvdOnChange() {
    // The page is saved before the tree is built again, so the new settings show at once.
    if (m_item == kItemConfig) {
        GravaConfiguracao();
        // -1 matches no item, so MostraItem and FormClose will not write the same settings a
        // second time while the tree is being rebuilt.
        m_item = -1;
    }
    TfvdFormCadGrid2ListBase2002::pnBotoesvdOnChange();
}

// At this point m_item still holds the item being left, while the tree already answers with the
// new one. AtualizaDados brings the two together later, so the comparison has to come before the
// base call.
void TfmrFarmacia::MostraItem() {
    // Leaving the configuration page saves it.
    if (m_item == kItemConfig && ListEsq->vdItemID() != kItemConfig) GravaConfiguracao();
    TfvdFormCadGrid2ListBase2002::MostraItem();
}

// Closing straight from the settings page passes through neither the buttons nor the tree, so the
// page is saved here.
void TfmrFarmacia::FormClose() {
    if (m_item == kItemConfig) GravaConfiguracao();
    TfvdFormCadGrid2ListBase2002::FormClose();
}

// Rebuilds the whole column set, since adjustments share only the date, product and quantity with
// purchases and sales. The purchase and sale set reads m_item and m_tituloEntidade, so both must
// be current before the call.
void TfmrFarmacia::configuraColunas(bool acerto) {
    QList<TvdColumn>& c = gridMovimentos->Columns();
    c.clear();
    // Without a format the column keeps its default display, as for the text columns.
    const auto col = [&](const char* campo, const QString& titulo, int largura, const char* formato = nullptr,
                         Qt::Alignment a = Qt::AlignLeft) {
        TvdColumn x;
        x.FieldName = QString::fromLatin1(campo);
        x.Title = Traduz(titulo);
        x.Width = largura;
        x.Alignment = a;
        if (formato) x.vdDisplayFormat = QString::fromLatin1(formato);
        c << x;
    };
    col("dtLancamento", QStringLiteral("Data"), 80);
    col("nmVacina", QStringLiteral("Vacina/Medicamento"), 220);
    if (acerto) {
        // Adjustments show three decimals and the other movements one: 2.125 appears in full here
        // and as 2.1 in a purchase.
        col("qtVacina", QStringLiteral("Quantidade"), 90, "#,##0.000", Qt::AlignRight);
        col("tipoMovimento", QStringLiteral("Acerto"), 80);
        col("deObsAcerto", QStringLiteral("Motivo"), 250);
    } else {
        // Must stay the third column, because its visibility is set below through position 2.
        col("Lote", QStringLiteral("Lote"), 140);
        col("qtVacina", QStringLiteral("Quantidade"), 90, "#,##0.0", Qt::AlignRight);
        col("vlUnitario", QStringLiteral("Unitário (R$)"), 100, "#,###,##0.00", Qt::AlignRight);
        col("valorTotal", QStringLiteral("Total (R$)"), 100, "#,###,##0.00", Qt::AlignRight);
        col("nuNota", QStringLiteral("Número Nota"), 90);
        col("nmEntidade", m_tituloEntidade, 220);
        // the lot shows only where purchases book the consumption of grower lots
        c[2].Visible = m_item == kItemCompra && ContextoGranja.flConsumoVacinaPelaCompra &&
                       (ContextoGranja.flSPS == QLatin1String("H") || ContextoGranja.flSPS == QLatin1String("T"));
    }
    gridMovimentos->AplicaColunas();
}

void TfmrFarmacia::AtualizaDados() {
    TCursorEspera espera;
    TfvdFormCadGrid2ListBase2002::AtualizaDados();
    // Renewed only here, after MostraItem has had its chance to save the page being left.
    m_item = ListEsq->vdItemID();
    const bool config = m_item == kItemConfig;
    for (TvdBitBtn* b : {spLocalizar, spVisualizar, spFiltro}) b->setVisible(!config);
    if (config) {
        // The settings page has no records, so no entry form is attached to it.
        SetFormularioCadastro(QString());
        SemFiltro();
        // the page has no filter bar, but keeps its title above it
        vdPageControl1->move(vdPageControl1->x(), lbTitulo->y() + lbTitulo->height() + 8);
        vdPageControl1->setCurrentWidget(tabConfig);
        return;
    }
    vdPageControl1->setCurrentWidget(gridMovimentos->parentWidget());
    // Back from the configuration page: the lists sit below the filter bar with their buttons.
    DispoeControles();
    // Shown again for each movement list, undoing what the settings page may have hidden.
    for (TvdBitBtn* b : {spIncluir, spEditar, spExcluir}) b->show();
    GuardaPeriodo();
    m_inicio = CopiaInicial();
    m_fim = CopiaFinal();
    // The lot and entity are working copies. Clearing them for one kind of movement keeps the
    // user's filter for when another kind is chosen.
    QString letra, form, lote = cdLoteFiltro, entidade = cdEntidadeFiltro;
    if (m_item == kItemCompra) {
        letra = QStringLiteral("C");
        m_tituloEntidade = Traduz(QStringLiteral("Fornecedor"));
        if (ContextoGranja.flConsumoVacinaPelaCompra) form = QStringLiteral("fmrCadCompraVacinaConsumoAuto");
        else {
            form = QStringLiteral("fmrCadCompraVacinaIAE");
            // The lot filter applies to purchases only when they also book consumption; otherwise
            // it is left out of the query.
            lote.clear();
        }
    } else if (m_item == kItemVenda) {
        letra = QStringLiteral("V");
        m_tituloEntidade = Traduz(QStringLiteral("Comprador"));
        form = QStringLiteral("fmrCadVendaVacinaIAE");
    } else {
        letra = QStringLiteral("A");
        form = QStringLiteral("fmrAcertoEstoqueVacina");
        // Adjustments have neither lot nor entity columns, so neither filter reaches their query.
        lote.clear();
        entidade.clear();
    }
    // Follows the branches above because the entity column takes its title from m_tituloEntidade,
    // "Fornecedor" for purchases and "Comprador" for sales.
    configuraColunas(m_item == kItemAcerto);
    // One query serves the three lists, told apart by the letter "C", "V" or "A". Here the start
    // date goes before the end date, the reverse of SetPeriodo.
    mrSQLFirebird.RetornaMovimentosVacina(*qyDados, {}, m_inicio, m_fim, cdVacinaFiltro, entidade, lote, letra, true);
    SetFormularioCadastro(form);
    // Gives the edit and delete buttons a current movement, unless the list is empty.
    if (qyDados->RecordCount() > 0) gridMovimentos->selectRow(0);
    MontaTextoFiltro();
}

void TfmrFarmacia::MontaTextoFiltro() {
    TvdConnection* c = qyDados->Connection();
    QStringList partes;
    if (TemFiltro()) partes << RetornaTextoPeriodoCalendario(m_diasFiltro, DataInicial(), DataFinal());
    // Returns the first field of the first row, or empty text when there is no connection or no
    // row, so a code that is not found leaves its label without a name.
    const auto nome = [c](const QString& sql) {
        if (!c) return QString();
        TvdQuery q(c);
        q.SQL() << sql;
        q.Open();
        return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    };
    // Skipped for adjustments, whose query ignores the entity; the lot below follows the same
    // rule.
    if (!cdEntidadeFiltro.isEmpty() && m_item != kItemAcerto)
        partes << Traduz(QStringLiteral("Fornecedor")) + QStringLiteral(": ") +
                      nome(QStringLiteral("SELECT nmEntidade FROM evdEntidade WHERE cdEntidade = ") + TmrCustomSQL::CodigoSQL(cdEntidadeFiltro));
    if (!cdVacinaFiltro.isEmpty())
        partes << Traduz(QStringLiteral("Vacina")) + QStringLiteral(": ") +
                      nome(QStringLiteral("SELECT nmVacina FROM emrVacina WHERE cdVacina = ") + TmrCustomSQL::CodigoSQL(cdVacinaFiltro));
    if (!cdLoteFiltro.isEmpty() && m_item != kItemAcerto && c) {
        TvdQuery q(c);
        mrSQLFirebird.RetornaLotesFarmacia(q, cdLoteFiltro);
        partes << Traduz(QStringLiteral("Lote")) + QStringLiteral(": ") + (q.IsEmpty() ? QString() : campoTexto(q, "Lote"));
    }
    // Drops empty pieces so that the separator stands only between real ones, as in "Vacina: X   -
    // Lote: 12".
    partes.removeAll(QString());
    const QString texto = partes.join(QStringLiteral("   -   "));
    if (texto.isEmpty()) {
        MarcaSemFiltro();
        MostraFiltro(false);
    } else {
        vdLabelFiltro->setText(QStringLiteral("  ") + texto);
        vdLabelFiltro->adjustSize();
        MarcaFiltroAtivo();
        MostraFiltro(true);
    }
    // Comes after the text, its size and the visibility of the bar have been settled.
    PosicionaFiltro();
}

// Any one condition is enough. After the dialog is confirmed with no dates, m_diasFiltro is empty
// and both dates are invalid, yet the days are 0, so the period still counts as a filter.
bool TfmrFarmacia::TemFiltro() {
    return !m_diasFiltro.isEmpty() || DataInicial().isValid() || DataFinal().isValid() || GetDiasFiltro() == 0 || pnBarFiltro->isHidden();
}

// Answers 1 when a product, entity or lot is chosen, else 0; the period does not count, as
// TemFiltro handles it.
int TfmrFarmacia::PegaCodigoFiltro() {
    return !cdVacinaFiltro.isEmpty() || !cdEntidadeFiltro.isEmpty() || !cdLoteFiltro.isEmpty() ? 1 : 0;
}

// A dialog closed without OK changes nothing here. After OK the choices are read from the stored
// row, not from the dialog's controls.
void TfmrFarmacia::AplicaFiltro(QObject* sender, QWidget* formFiltro, int resultado) {
    TfvdFormCadGrid2ListBase2002::AplicaFiltro(sender, formFiltro, resultado);
    if (resultado != mrOk) return;
    vdLabelFiltro->clear();
    // the dialog's period replaces the quick buttons' (none chosen there: every date)
    SetDiasFiltro(0);
    // Also covers the case where leFiltro returns early, which would otherwise keep the previous
    // dates.
    SetPeriodo(QString(), QDate(), QDate());
    leFiltro();
    AtualizaDados();
}

void TfmrFarmacia::LimpaFiltro() {
    // With no user there is no stored row to clear, but the filter in memory is still emptied
    // below.
    if (TvdConnection* c = qyDados->Connection(); c && !vdAplicacao.GetUsuario().trimmed().isEmpty())
        LimpaFiltroMovVacina(*c, vdAplicacao.GetEmpresa(), vdAplicacao.GetUsuario());
    // The members are emptied before the base runs, so a refresh made from there would not query
    // with the old codes.
    m_diasFiltro.clear();
    cdVacinaFiltro.clear();
    cdEntidadeFiltro.clear();
    cdLoteFiltro.clear();
    TfvdFormCadGrid2ListBase2002::LimpaFiltro();
}

void TfmrFarmacia::PreparaFormCadastro(QObject* sender, QWidget* formCadastro, QChar modo) {
    auto* cad = qobject_cast<TfvdFormConfirmarCancelarCad2002*>(formCadastro);
    if (!cad) return TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    // The base's preparation runs first; the operation, dataset and connection set below then have
    // the last word before PreparaTela.
    TfvdFormCadGrid2ListBase2002::PreparaFormCadastro(sender, formCadastro, modo);
    // The list's current row is the entry form's record.
    const int linha = gridDados->currentIndex().row();
    if (modo != QLatin1Char('I') && linha >= 0) qyDados->MoveTo(linha);
    // PreparaTela depends on the operation, dataset and connection, so these calls stay ahead of
    // it.
    cad->SetOperacao(modo);
    cad->dsDadosCad = qyDados;
    cad->SetConexao(qyDados->Connection());
    cad->PreparaTela();
}

// Returns true when the change may go on. On a refusal it shows the reason and returns false, and
// the edit and delete handlers turn that into a silent abort.
bool TfmrFarmacia::VerificaAlteraExclui(QChar op) {
    // Only purchases and sales are checked; adjustments pass straight through.
    if (m_item != kItemCompra && m_item != kItemVenda) return true;
    TvdConnection* c = qyDados->Connection();
    const QString chave = ChaveLinhaAtual(QStringLiteral("cdLancamentoVacina"));
    // Without a connection or a current row there is no movement to check.
    if (!c || chave.isEmpty()) return true;
    // The rule depends on the kind of movement, on the operation and on whether purchases book
    // consumption; it answers with a text and the values to fill it.
    const TRecusaFarmacia r = VerificaAlteraExcluiFarmacia(*c, m_item, op, chave, ContextoGranja.flConsumoVacinaPelaCompra);
    if (!r.Recusa()) return true;
    ::MensagemErro(r.texto, r.valores);
    return false;
}

void TfmrFarmacia::spVisualizarvdOnAfterCreateForm(QWidget* form) {
    auto* f = qobject_cast<TfmrFiltroRelFarmacia*>(form);
    if (!f) return;
    // Sales give 2, adjustments 3 and any other item 1, the purchase listing.
    f->SetTipoListagem(m_item == kItemVenda ? 2 : m_item == kItemAcerto ? 3 : 1);
    // The tree may have no current item, in which case the title ends after the colon.
    QTreeWidgetItem* no = ListEsq->currentItem();
    f->SetTitulo(Traduz(QStringLiteral("Listagem")) + QStringLiteral(": ") + (no ? no->text(0) : QString()));
    f->SetCaptionEntidade(m_tituloEntidade);
    // Passes the dates of the last refresh, so the listing starts from the period shown in the
    // grid.
    f->SetPeriodo(m_inicio, m_fim);
}

// The price panel makes sense only for a farm that sells, and it stays hidden in multi-language
// mode. The consumption question then moves up or down to follow the last visible box.
void TfmrFarmacia::rgVendeVacinaMedicamentoClick() {
    const bool vende = rgVendeVacinaMedicamento->ItemIndex() == 0;
    pnPorcentagem->setVisible(vende && !vdAplicacao.GetMultiLanguage());
    // isVisibleTo is used because the constructor calls this before the page is on screen, when
    // isVisible would be false even for a panel that is meant to show.
    const QWidget* acima = pnPorcentagem->isVisibleTo(tabConfig) ? static_cast<QWidget*>(pnPorcentagem) : rgVendeVacinaMedicamento;
    // With the panel shown the top is 74 + 110 + 10 = 194; without it, 16 + 48 + 10 = 74, the
    // place the panel would have taken.
    rgRegistraConsumoVacinaPelaCompra->move(16, acima->y() + acima->height() + 10);
}

void TfmrFarmacia::rgRegistraConsumoVacinaPelaCompraClick() {
    if (m_carregandoConfig) return;
    // Remembers that the user touched this answer, which GravaConfiguracao passes on when it
    // writes.
    m_consumoClicado = true;
    // Only the change to "Não" needs the check that follows.
    if (rgRegistraConsumoVacinaPelaCompra->ItemIndex() != 1) return;
    TvdConnection* c = qyDados->Connection();
    if (!c || !ConsumoPelaCompraEmUso(*c, ContextoGranja.flSPS)) return;
    // The answer goes back to "Sim" before the message appears, so the page already shows the
    // value that will be saved.
    rgRegistraConsumoVacinaPelaCompra->SetItemIndex(0);
    ::MensagemErro(MsgConsumoPelaCompraEmUso);
}

// Writes the page as it stands, with no confirmation. The callers make sure the settings page is
// the one being left; without a connection nothing is written.
void TfmrFarmacia::GravaConfiguracao() {
    TvdConnection* c = qyDados->Connection();
    if (!c) return;
    TConfigFarmacia cfg;
    cfg.vende = rgVendeVacinaMedicamento->ItemIndex() == 0;
    cfg.consumoPelaCompra = rgRegistraConsumoVacinaPelaCompra->ItemIndex() == 0;
    // Anything but the weighted average counts as the last purchase, including a group with no
    // choice made.
    cfg.ultimaCompra = rgTipoCusto->ItemIndex() != 1;
    cfg.percentual = edPercentualVenda->GetValor();
    GravaConfigFarmacia(*c, vdAplicacao.GetEmpresa(), cfg, m_consumoClicado, objectName(), vdAplicacao.GetUsuario());
    // Lowered only after the write, so one click is reported to one save and a later visit without
    // a click is not taken as a change.
    m_consumoClicado = false;
    SemFiltro();
}
