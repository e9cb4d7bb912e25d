/*
 * One dialog that serves many herd and lot listings: ItemID and Fase decide which filters it
 * offers and which query it runs. They and Titulo have to be set before the first show, when
 * ConfiguraFiltros turns them into m_config, the lookups and the sort orders, and
 * PosicionaComponentes stacks whatever is visible. On printing, ExecutaRelatorio checks the dates,
 * MontaRelatorio reads the filters, picks the template and opens the query, and only then does
 * LigaEventos register the callbacks for titles and totals. MontaRelatorio may change Titulo,
 * ArquivoRelatorio and Fase, so that order matters.
 */
#include "reports/filters/TfmrFiltroRelatorio.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/GranjaRebanho.h"
#include "core/herd/TextosRebanho.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLSelecaoMatrizes.h"
#include "data/reports/mrSQLVendasAnimais.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/controls/vdImagens.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QAction>
#include <algorithm>
#include <QCloseEvent>
#include <QMenu>
#include <memory>

namespace {
constexpr int kLargura = 460;
constexpr int kXCampo = 130;
constexpr int kLarguraCampo = 300;


// The phase's flag column of the vaccines and materials.
QString ColunaFase(const QString& fase) {
    // An empty or non-numeric phase converts to 0 and gives flReproducao. Phases not listed, such
    // as 6 or 9, fall to flTerminacao, so a caller that means several phases by 9 must handle it
    // itself.
    switch (fase.toInt()) {
    case 0:
    case 1: return QStringLiteral("flReproducao");
    case 2: return QStringLiteral("flMaternidade");
    case 3: return QStringLiteral("flPreCreche");
    case 4:
    case 7: return QStringLiteral("flCreche");
    case 5: return QStringLiteral("flRecria");
    default: return QStringLiteral("flTerminacao");
    }
}

QString CampoChave(TPesquisaListagem t) {
    using P = TPesquisaListagem;
    // Gives the column that Codigo reads from the chosen row. The names carry no table alias,
    // although some lookups use a qualified primary key such as M.cdMatriz or L.cdLote. An unused
    // lookup gives an empty string.
    switch (t) {
    case P::Raca: return QStringLiteral("cdRaca");
    case P::FornecedorAnimal:
    case P::CompradorAnimal:
    case P::FornecedorLote:
    case P::CompradorLote:
    case P::BeneficiadoLote: return QStringLiteral("cdEntidade");
    case P::Funcionario: return QStringLiteral("cdFuncionario");
    case P::Matriz: return QStringLiteral("cdMatriz");
    case P::Lote:
    case P::LoteDestino:
    case P::LoteDesmame: return QStringLiteral("cdLote");
    case P::Racao: return QStringLiteral("cdRacao");
    case P::Vacina: return QStringLiteral("cdVacina");
    case P::Material: return QStringLiteral("cdMaterial");
    case P::CausaLactante:
    case P::CausaLote: return QStringLiteral("cdCausa");
    case P::Classificacao: return QStringLiteral("cdClassificacaoLote");
    case P::Nenhuma: break;
    }
    return {};
}
}  // namespace

TfmrFiltroRelatorio::TfmrFiltroRelatorio(QWidget* dono, TvdConnection* conexao) : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelatorio"));
    // Opened by name and left to itself: it goes when it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Listagem"));
    stOperacaoTela->setText(windowTitle());
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    gbDados = new TGroupBox(Traduz(QStringLiteral(" Filtros para a listagem ")), painel);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    gbDados->setGeometry(12, 40, kLargura - 24, 120);
    daInicial = CriaControle<TvdDate>(gbDados, "daInicial", 100);
    stData = CriaRotulo(gbDados, "stData", QStringLiteral("Data"), daInicial, 12, 22, 115, kXCampo);
    auto* a = new TvdLabel(QStringLiteral("a"), gbDados);
    a->setObjectName(QStringLiteral("lbA"));
    a->setGeometry(kXCampo + 106, 24, 14, 17);
    daFinal = CriaControle<TvdDate>(gbDados, "daFinal", 100);
    daFinal->move(kXCampo + 122, 22);
    const char* nomesSe[3] = {"seConsulta1", "seConsulta2", "seConsulta3"};
    const char* nomesSt[3] = {"stConsulta1", "stConsulta2", "stConsulta3"};
    // The rows at 49, 76 and 103 are provisional: PosicionaComponentes closes the gaps later. They
    // start hidden, and ConfiguraPesquisa shows the ones the listing needs.
    for (int i = 0; i < 3; ++i) {
        seConsulta[i] = CriaControle<TvdSearch>(gbDados, nomesSe[i], kLarguraCampo);
        stConsulta[i] = CriaRotulo(gbDados, nomesSt[i], QString(), seConsulta[i], 12, 49 + 27 * i, 115, kXCampo);
        seConsulta[i]->hide();
        stConsulta[i]->hide();
    }
    rgOpcao = new TvdRadioGroup(gbDados);
    rgOpcao->setObjectName(QStringLiteral("rgOpcao"));
    rgOpcao->SetColumns(3);
    rgOpcao->resize(kLargura - 48, 40);
    rgOpcao->hide();
    rgOpcao->OnClick = [this] { rgOpcaoClick(); };
    gbTipoVenda = new TGroupBox(Traduz(QStringLiteral(" Tipo de venda")), gbDados);
    gbTipoVenda->setObjectName(QStringLiteral("gbTipoVenda"));
    gbTipoVenda->resize(kLargura - 48, 46);
    // One row with two places, x 12 and x 200. cbNormal shares its place with cbAutoConsumo, and
    // cbDesclassificado with cbDoacao, so only one pair may be visible at a time;
    // PosicionaComponentes chooses it.
    auto caixa = [this](const char* nome, const QString& texto, int x) {
        auto* c = new TvdCheckBox(Traduz(texto), gbTipoVenda);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(x, 20, 180, 20);
        return c;
    };
    cbNormal = caixa("cbNormal", QStringLiteral("Normal"), 12);
    cbDesclassificado = caixa("cbDesclassificado", QStringLiteral("Leitão desclassificado"), 200);
    cbAutoConsumo = caixa("cbAutoConsumo", QStringLiteral("Auto-consumo"), 12);
    cbDoacao = caixa("cbDoacao", QStringLiteral("Doação"), 200);
    rgOrdenar = new TvdRadioGroup(painel);
    rgOrdenar->setObjectName(QStringLiteral("rgOrdenar"));
    rgOrdenar->SetCaption(Traduz(QStringLiteral(" Ordenar listagem por ")));
    rgOrdenar->SetColumns(4);
    rgOrdenar->resize(kLargura - 24, 46);
    btLimpar = new TvdBitBtn(this);
    btLimpar->setObjectName(QStringLiteral("btLimpar"));
    btLimpar->resize(24, 24);
    btLimpar->OnClick = [this] { btLimparClick(); };
    if (!ImagemRecurso(QStringLiteral("LIMPAR")).isNull())
        CarregaBitmapsBotao(btLimpar, QStringLiteral("LIMPAR"), QStringLiteral("LIMPAR_OVER"), QStringLiteral("LIMPAR_DOWN"));
    stLimpar = new TvdStaticText(TraduzSemAtalho(QStringLiteral("&Limpar filtro")), this);
    stLimpar->setObjectName(QStringLiteral("stLimpar"));
    stLimpar->resize(90, 20);
    stLimpar->setCursor(Qt::PointingHandCursor);
    stLimpar->installEventFilter(this);
    // The calendar kind of the date entry, on both dates' menu.
    pmCalendario = new QMenu(this);
    calGregoriano = pmCalendario->addAction(Traduz(QStringLiteral("Calendário Gregoriano")));
    calCorrido = pmCalendario->addAction(Traduz(QStringLiteral("Calendário Corrido")));
    for (QAction* acao : {calGregoriano, calCorrido}) acao->setCheckable(true);
    calGregoriano->setObjectName(QStringLiteral("calGregoriano"));
    calCorrido->setObjectName(QStringLiteral("calCorrido"));
    (vdAplicacao.TipoCalendario() == QLatin1Char('S') ? calCorrido : calGregoriano)->setChecked(true);
    connect(calGregoriano, &QAction::triggered, this, [this] { calGregorianoClick(); });
    connect(calCorrido, &QAction::triggered, this, [this] { calCorridoClick(); });
    // Both dates open the same menu. d is captured by value, since the loop variable is gone when
    // the menu is requested, and the point must be mapped from that field to the screen.
    for (TvdDate* d : {daInicial, daFinal}) {
        d->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(d, &QWidget::customContextMenuRequested, this, [this, d](const QPoint& p) { pmCalendario->popup(d->mapToGlobal(p)); });
    }
    resize(kLargura, 260);
    if (QWidget* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
}

TfmrFiltroRelatorio::~TfmrFiltroRelatorio() = default;

QString TfmrFiltroRelatorio::CaptionData() const { return stData->text(); }
void TfmrFiltroRelatorio::SetCaptionData(const QString& c) { stData->setText(Traduz(c)); }

TNomesListagem TfmrFiltroRelatorio::Nomes() const {
    // Built afresh from the farm's settings at each call. The male's plural depends on whether the
    // translated singular is "Macho", the gilt's on whether TermoMarra returns "Leitoa"; any other
    // word gives Reprodutores or Marrãs.
    TNomesListagem n;
    n.identificacao = SemAtalho(Traduz(NomeIdentificacao(ContextoGranja.flID1)));
    n.macho = SemAtalho(Traduz(TermoReprodutor()));
    n.machos = n.macho == QLatin1String("Macho") ? QStringLiteral("Machos") : QStringLiteral("Reprodutores");
    n.marras = TermoMarra() == QLatin1String("Leitoa") ? QStringLiteral("Leitoas") : QStringLiteral("Marrãs");
    n.sps = ContextoGranja.flSPS.trimmed();
    n.funcionarioHora = ContextoGranja.FlagS(QStringLiteral("flFuncHora"));
    return n;
}

void TfmrFiltroRelatorio::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    // Later shows must not configure again: that would reset the user's choices, create another
    // CheckBoxExtra and shift the buttons a second time, because PosicionaComponentes moves them
    // from where they stand.
    if (m_configurado) return;
    m_configurado = true;
    stOperacaoTela->setText(Titulo);
    setWindowTitle(Titulo);
    ConfiguraFiltros();
    PosicionaComponentes();
    daInicial->setFocus();
}

bool TfmrFiltroRelatorio::eventFilter(QObject* o, QEvent* e) {
    // the caption beside the clear button presses it
    if (o == stLimpar && e->type() == QEvent::MouseButtonRelease) {
        btLimpar->click();
        return true;
    }
    return TfvdFormFiltroRelBase2002::eventFilter(o, e);
}

void TfmrFiltroRelatorio::closeEvent(QCloseEvent* e) {
    // The base goes first because it may refuse to close; the extra box is deleted only if the
    // event is still accepted. The pointer is cleared because other methods test it before use.
    TfvdFormFiltroRelBase2002::closeEvent(e);
    if (e->isAccepted() && CheckBoxExtra) {
        delete CheckBoxExtra.data();
        CheckBoxExtra = nullptr;
    }
}

void TfmrFiltroRelatorio::ConfiguraFiltros() {
    seConsulta[2]->hide();
    QStringList situacoes;
    // This list and m_config have to be ready before ConfiguraPesquisa runs below, since the lot
    // lookups read both.
    for (const char* s : {"3", "4", "5", "6", "F"}) situacoes << TextoSQL(QString::fromLatin1(s));
    SituacoesLote = situacoes.join(QLatin1Char(','));
    const TNomesListagem nomes = Nomes();
    rgOpcao->hide();
    rgOpcao->SetItems({QStringLiteral("&Fêmea"), QStringLiteral("&") + nomes.macho});
    // Index 0 stays selected even when the group is hidden, and MontaRelatorio reads it as female,
    // so a listing that does not offer the choice counts as female.
    rgOpcao->SetItemIndex(0);
    // Fills the sort orders of items 6 and 7 and adds the third choice, Ambos, for item 12. It
    // tests TipoRelatorio, which is assigned only at the end of this method, so here it still sees
    // the earlier value.
    rgOpcaoClick();
    m_config = ConfiguraListagemManejo(ItemID, Fase, nomes);
    // MorteDescarte keeps the orders that rgOpcaoClick has just put in for items 6 and 7, because
    // those depend on the sex chosen.
    if (m_config.tipo != TTipoListagemManejo::MorteDescarte) rgOrdenar->SetItems(m_config.ordens);
    rgOrdenar->SetItemIndex(m_config.ordens.isEmpty() ? -1 : 0);
    for (int i = 0; i < 3; ++i) ConfiguraPesquisa(i, m_config.pesquisas[i]);
    if (m_config.tipo == TTipoListagemManejo::InfoAdicional) rgOpcao->SetItemIndex(m_config.opcaoInicial);
    rgOpcao->setVisible(m_config.mostraOpcao);
    if (!m_config.textoExtra.isEmpty()) {
        CheckBoxExtra = new TvdCheckBox(Traduz(m_config.textoExtra), gbDados);
        CheckBoxExtra->setObjectName(QStringLiteral("cbExtra"));
        CheckBoxExtra->resize(kLargura - 60, 20);
    }
    TipoRelatorio = m_config.tipo;
}

void TfmrFiltroRelatorio::ConfiguraPesquisa(int i, const TPesquisaConfigurada& p) {
    using P = TPesquisaListagem;
    // Recorded even for an unused slot, so Codigo can find a lookup by its type instead of its
    // position, which varies between listings.
    m_tipos[i] = p.tipo;
    TvdSearch* se = seConsulta[i];
    const bool usa = p.tipo != P::Nenhuma;
    se->setVisible(usa);
    stConsulta[i]->setVisible(usa);
    if (!usa) return;
    stConsulta[i]->setText(QStringLiteral("&") + Traduz(p.rotulo));
    se->SetvdConnection(&Base().Conexao());
    TmrCustomSQL& sql = mrSQLFirebird;
    const QString codigo = QStringLiteral("Código");
    // Set-up for tables with a code and a name. Columns are written as field;title;width, for
    // example cdRaca;Código;45 and nmRaca;Raça;200. The :: is needed because the member function
    // of the same name hides the free one. The SQL is filled in afterwards by the caller.
    auto simples = [&](const QString& caption, const QString& chave, const QString& nome, const QString& titulo, const QString& tabela) {
        ::ConfiguraPesquisa(se, caption, chave, {chave + QStringLiteral(";") + codigo + QStringLiteral(";45"), nome + QStringLiteral(";") + titulo + QStringLiteral(";200")},
                            {nome}, {nome}, {nome}, tabela);
    };
    switch (p.tipo) {
    case P::Raca:
        simples(QStringLiteral("Raças"), QStringLiteral("cdRaca"), QStringLiteral("nmRaca"), QStringLiteral("Raça"), QStringLiteral("emrRaca"));
        sql.RetornaRacas(se->Config.vdSQL, QStringLiteral("nmRaca"));
        break;
    case P::FornecedorAnimal:
    case P::CompradorAnimal:
        ConfiguraPesquisaEntidade(se, p.tipo == P::FornecedorAnimal ? QStringLiteral("S") : QStringLiteral("E"));
        sql.RetornaEntidades(se->Config.vdSQL, false, false, false);
        break;
    case P::FornecedorLote:
    case P::CompradorLote:
    case P::BeneficiadoLote: {
        const QString caption = p.tipo == P::FornecedorLote ? QStringLiteral("Fornecedores")
                                : p.tipo == P::CompradorLote ? QStringLiteral("Compradores")
                                                             : QStringLiteral("Beneficiados");
        simples(caption, QStringLiteral("cdEntidade"), QStringLiteral("nmEntidade"), QStringLiteral("Nome"), QStringLiteral("evdEntidade"));
        se->Config.vdSQL = QStringList{QStringLiteral("SELECT cdEntidade, nmEntidade FROM evdEntidade WHERE cdEntidade <> 0 ORDER BY nmEntidade")};
        break;
    }
    case P::Funcionario:
        simples(QStringLiteral("Funcionários"), QStringLiteral("cdFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("Nome"),
                QStringLiteral("emrFuncionario"));
        se->Config.vdSQL = QStringList{QStringLiteral("SELECT * FROM emrFuncionario WHERE ") + FiltroEmpresa() +
                                       QStringLiteral(" ORDER BY nmFuncionario")};
        break;
    case P::Matriz: {
        TPresetPesquisa m;
        m.vdTableName = QStringLiteral("emrMatriz");
        ConfiguraPesquisaMatriz(m, Traduz(QStringLiteral("Matrizes")), QStringLiteral("M."), true, {});
        m.vdPrimaryKeyName = QStringLiteral("M.cdMatriz");
        AplicaPresetPesquisa(se, m);
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.marras = true;
        sql.RetornaMatrizesSelecao(se->Config.vdSQL, f);
        break;
    }
    case P::Lote:
    case P::LoteDestino:
    case P::LoteDesmame: {
        TPresetPesquisa l;
        ConfiguraPesquisaLote(l);
        l.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lotes"));
        AplicaPresetPesquisa(se, l);
        se->Config.vdPrimaryKeyName = QStringLiteral("L.cdLote");
        if (p.tipo == P::LoteDesmame) {
            // The phase passed for weaning lots is "2" when flSPS is "D", otherwise "3" with
            // flPreCreche on, otherwise "4". The first match wins, so "D" gives "2" whatever
            // flPreCreche says. The dialog's own Fase plays no part.
            const QString sps = ContextoGranja.flSPS.trimmed();
            const QString primeira = sps == QLatin1String("D") ? QStringLiteral("2") : ContextoGranja.flPreCreche == QLatin1String("S") ? QStringLiteral("3") : QStringLiteral("4");
            sql.RetornaDataNascimentoLote(se->Config.vdSQL, {}, primeira, {}, {}, true, 0);
        } else {
            // The exceptions overlap. Item 4 passes no situations and false as the sixth argument;
            // a lot sale with flSPS "D" drops only the situations; TransfFase keeps SituacoesLote
            // but passes false. Otherwise the list and true are passed.
            const bool semSituacoes = ItemID == 4 || (m_config.tipo == TTipoListagemManejo::VendaLote && ContextoGranja.flSPS.trimmed() == QLatin1String("D"));
            const bool semFixos = ItemID == 4 || m_config.tipo == TTipoListagemManejo::TransfFase;
            sql.RetornaDataNascimentoLote(se->Config.vdSQL, {}, Fase, semSituacoes ? QString() : SituacoesLote, {}, !semFixos, 0);
        }
        break;
    }
    case P::Racao: {
        TPresetPesquisa r;
        ConfiguraPesquisaRacao(r, {}, &Base().Conexao());
        AplicaPresetPesquisa(se, r);
        sql.RetornaRacoes(se->Config.vdSQL, {}, {}, {}, QStringLiteral("nmRacao"), QStringLiteral("A"), Fase.toInt());
        break;
    }
    case P::Vacina:
        simples(QStringLiteral("Vacinas/Medicamentos"), QStringLiteral("cdVacina"), QStringLiteral("nmVacina"), QStringLiteral("Vacina/Medicamento"),
                QStringLiteral("emrVacina"));
        {
            // For phase 3 the filter is flPreCreche = 'S'. Phase 9 replaces the single column: a
            // vaccine then qualifies if it is flagged for at least one of four phases.
            QString filtro = ColunaFase(Fase) + QStringLiteral(" = 'S'");
            if (Fase == QLatin1String("9"))
                filtro = QStringLiteral("(flPreCreche = 'S' OR flCreche = 'S' OR flRecria = 'S' OR flTerminacao = 'S')");
            se->Config.vdSQL = QStringList{QStringLiteral("SELECT cdVacina, nmVacina, flTipo FROM emrVacina WHERE ") + filtro +
                                           QStringLiteral(" ORDER BY flTipo DESC, nmVacina")};
        }
        break;
    case P::Material:
        simples(QStringLiteral("Materiais"), QStringLiteral("cdMaterial"), QStringLiteral("nmMaterial"), QStringLiteral("Material"), QStringLiteral("emrMaterial"));
        sql.RetornaMateriais(se->Config.vdSQL, ColunaFase(Fase == QLatin1String("9") ? QStringLiteral("6") : Fase), QStringLiteral("S"),
                             QStringLiteral("nmMaterial"), false, true);
        break;
    case P::CausaLactante:
    case P::CausaLote: {
        TPresetPesquisa c;
        ConfiguraPesquisaCausa(c, nullptr);
        c.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causas"));
        c.vdPrimaryKeyName = QStringLiteral("CA.cdCausa");
        c.vdFormName.clear();
        AplicaPresetPesquisa(se, c);
        sql.RetornaCausasTipoOcorrencia(se->Config.vdSQL, QStringLiteral("1"),
                                        p.tipo == P::CausaLactante ? QStringLiteral("flLeitaoLactante") : QStringLiteral("flLeitao;flTerminado"),
                                        QLatin1Char('S'), false, {});
        break;
    }
    case P::Classificacao:
        simples(QStringLiteral("Classificações"), QStringLiteral("cdClassificacaoLote"), QStringLiteral("nmClassificacaoLote"),
                QStringLiteral("Classificação"), QStringLiteral("emrClassificacaoLote"));
        se->Config.vdSQL = QStringList{QStringLiteral("SELECT cdClassificacaoLote, nmClassificacaoLote FROM emrClassificacaoLote ORDER BY nmClassificacaoLote")};
        break;
    case P::Nenhuma: break;
    }
}

void TfmrFiltroRelatorio::PosicionaComponentes() {
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents,
    // which isVisible() would mix in.
    for (int i = 0; i < 3; ++i) stConsulta[i]->setVisible(!seConsulta[i]->isHidden());
    cbAutoConsumo->move(cbNormal->x(), cbAutoConsumo->y());
    cbDoacao->move(cbNormal->x() + 188, cbDoacao->y());
    const bool tipoVenda = MostraTipoVenda(ItemID, Fase, ContextoGranja.flSPS);
    gbTipoVenda->setVisible(tipoVenda);
    if (tipoVenda) {
        // A lot sale whose second lookup is the beneficiary offers auto-consumption and donation;
        // other sales offer normal and declassed piglets. The donation box then takes the place of
        // cbDesclassificado, which is hidden in that case.
        const bool saidas = m_config.tipo == TTipoListagemManejo::VendaLote && m_config.pesquisas[1].tipo == TPesquisaListagem::BeneficiadoLote;
        cbNormal->setVisible(!saidas);
        cbDesclassificado->setVisible(!saidas);
        cbAutoConsumo->setVisible(saidas);
        cbDoacao->setVisible(saidas);
        cbDoacao->move(cbDesclassificado->pos());
    }
    // QRect::bottom() is one less than top plus height, hence the + 1 before the gap of 5. A label
    // at 22 with a height of 21 has bottom 42, so the first row starts at 48. From here on y is
    // the top of the next free row.
    int y = stData->geometry().bottom() + 1 + 5;
    for (int i = 0; i < 3; ++i) {
        if (seConsulta[i]->isHidden()) continue;
        seConsulta[i]->move(kXCampo, y);
        stConsulta[i]->move(12, y);
        y += seConsulta[i]->height() + 5;
        // extraAbaixoDe counts from 1 while i counts from 0, so 2 means below seConsulta[1]. If
        // that lookup is hidden, the loop has already skipped it and the box is not placed.
        if (CheckBoxExtra && m_config.extraAbaixoDe == i + 1) {
            CheckBoxExtra->move(kXCampo, y);
            CheckBoxExtra->show();
            y += 21;
        }
    }
    if (!rgOpcao->isHidden()) {
        rgOpcao->move(12, y);
        y += rgOpcao->height() + 5;
    }
    if (!gbTipoVenda->isHidden()) {
        gbTipoVenda->move(12, y);
        y += gbTipoVenda->height() + 5;
    }
    gbDados->resize(gbDados->width(), y + 5);
    const bool ordenar = !rgOrdenar->Items().isEmpty();
    // One column per order up to four: three orders give 3, six give 4. An empty list would give 0
    // and is raised to 1, although the group is hidden then.
    rgOrdenar->SetColumns(std::clamp(int(rgOrdenar->Items().size()), 1, 4));
    rgOrdenar->setVisible(ordenar);
    int fim = gbDados->geometry().bottom() + 1;
    if (ordenar) {
        rgOrdenar->move(12, fim + 5);
        fim = rgOrdenar->geometry().bottom() + 1;
    }
    btLimpar->move(12, fim + 12);
    stLimpar->move(40, fim + 14);
    // Each button moves 460 - 380 = 80 from its present x, so this method may run only once per
    // dialog; showEvent sees to that. The height comes from fim, the bottom of the last visible
    // group.
    for (TvdBitBtn* b : {btVisualizar, btImprimir, btCancelar}) b->move(b->x() + (kLargura - 380), fim + 10);
    resize(kLargura, fim + 10 + btCancelar->height() + 10);
}

void TfmrFiltroRelatorio::rgOpcaoClick() {
    const TNomesListagem nomes = Nomes();
    if (ItemID == 6 || ItemID == 7) {
        // The old index is read before SetItems replaces the list; OrdemMantida then picks the
        // index for the new one, which may have a different number of orders.
        const int anterior = rgOrdenar->ItemIndex();
        const QStringList ordens = OrdensOcorrenciaAnimal(rgOpcao->ItemIndex() == 0, nomes);
        rgOrdenar->SetItems(ordens);
        rgOrdenar->SetItemIndex(OrdemMantida(anterior, ordens.size()));
    } else if (ItemID == 12 && TipoRelatorio != TTipoListagemManejo::InfoAdicional) {
        // Skipped once TipoRelatorio is InfoAdicional, so a later click does not replace the items
        // the user is choosing among.
        rgOpcao->SetItems({QStringLiteral("&Fêmea"), QStringLiteral("&") + nomes.macho, QStringLiteral("Ambos")});
    }
}

void TfmrFiltroRelatorio::btLimparClick() {
    daInicial->clear();
    daFinal->clear();
    for (TvdSearch* se : seConsulta) se->Clear();
    for (TvdCheckBox* c : {cbNormal, cbDesclassificado, cbAutoConsumo, cbDoacao}) c->SetChecked(false);
    if (CheckBoxExtra) CheckBoxExtra->SetChecked(false);
    daInicial->setFocus();
}

void TfmrFiltroRelatorio::calGregorianoClick() {
    // Changes the calendar kind for the application, not just for this dialog. Both marks are set
    // by hand, since the actions are in no QActionGroup and clicking a checked one unchecks it.
    // setChecked does not emit triggered, so the handlers do not call each other.
    vdAplicacao.SetTipoCalendario(QLatin1Char('G'));
    calGregoriano->setChecked(true);
    calCorrido->setChecked(false);
}

void TfmrFiltroRelatorio::calCorridoClick() {
    vdAplicacao.SetTipoCalendario(QLatin1Char('S'));
    calCorrido->setChecked(true);
    calGregoriano->setChecked(false);
}

// An empty field gives a null QDate without asking GetData; the date check in ExecutaRelatorio
// then leaves that end of the period out.
QDate TfmrFiltroRelatorio::Inicio() const { return daInicial->text().trimmed().isEmpty() ? QDate() : daInicial->GetData(); }
QDate TfmrFiltroRelatorio::Fim() const { return daFinal->text().trimmed().isEmpty() ? QDate() : daFinal->GetData(); }

QString TfmrFiltroRelatorio::Codigo(TPesquisaListagem tipo, int ocorrencia) const {
    // Searches the visible lookups by type; ocorrencia counts from 0 for listings with two of the
    // same type. With 1, the first match lowers it to 0 and is passed over, and the second is
    // read. No match gives an empty string.
    for (int i = 0; i < 3; ++i) {
        if (m_tipos[i] != tipo || seConsulta[i]->isHidden()) continue;
        if (ocorrencia-- > 0) continue;
        // The temporary from toLatin1() lives until the end of the full expression, so the pointer
        // is valid during the call but not beyond it.
        return CodigoEscolhido(seConsulta[i], CampoChave(tipo).toLatin1().constData());
    }
    return {};
}

void TfmrFiltroRelatorio::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    const QDate inicio = Inicio(), fim = Fim();
    // Checked only when both ends are given; equal dates pass, which makes a period of one day.
    // The exception stops the run before MontaRelatorio opens the query.
    if (fim.isValid() && inicio.isValid() && fim < inicio) {
        MensagemErro(Traduz(QStringLiteral("A data %p não pode ser maior do que a data %p.")),
                     {Traduz(QStringLiteral("inicial")), Traduz(QStringLiteral("final"))});
        daInicial->setFocus();
        throw EAbortSilencioso();
    }
    TCursorEspera espera;
    TvdQuery q(&Base().Conexao());
    // Has to come before the print call: it sets ArquivoRelatorio, Titulo and Fase, which that
    // call or LigaEventos reads.
    MontaRelatorio(q);
    Base().ImprimeDataSet(ConjuntoDaConsulta(q), ArquivoRelatorio, [this](TRelatorio& r) { LigaEventos(r); });
}

void TfmrFiltroRelatorio::MontaRelatorio(TvdQuery& q) {
    using T = TTipoListagemManejo;
    using P = TPesquisaListagem;
    const QDate ini = Inicio(), fim = Fim();
    const int ordem = rgOrdenar->Items().isEmpty() ? -1 : rgOrdenar->ItemIndex();
    const bool femea = rgOpcao->ItemIndex() == 0;
    const bool extra = CheckBoxExtra && CheckBoxExtra->Checked();
    // In the feed, vaccine and material listings the lot filter is passed only from phase 3 on.
    const bool fasesLote = Fase.toInt() >= 3;
    ArquivoRelatorio = ModeloListagemManejo(TipoRelatorio, ItemID, Fase, ordem, extra, femea);
    const QString ordemTexto = OrdemListagemManejo(TipoRelatorio, ordem);
    const QString novoTitulo = TituloListagemManejo(TipoRelatorio, ItemID, femea, Nomes());
    if (!novoTitulo.isEmpty()) Titulo = novoTitulo;
    // m_ultima records what this run used, after the index adjustments below. It is emptied first
    // so no field survives from the previous run.
    m_ultima = {};
    m_ultima.ordemIndice = ordem;
    m_ultima.ordem = ordemTexto;
    m_ultima.modelo = ArquivoRelatorio;
    TmrCustomSQL& sql = mrSQLFirebird;
    const QString lote = Codigo(P::Lote), matriz = Codigo(P::Matriz), funcionario = Codigo(P::Funcionario);
    auto ocorrencias = [&](const QString& tipo, int indice) {
        TFiltroRelatorioOcorrencias f;
        f.tipos = tipo;
        // The conditional covers the whole || chain: the two listings named give "M" whatever
        // rgOpcao says, and the others follow the female choice.
        f.flAnimal = femea || TipoRelatorio == T::CioMarra || TipoRelatorio == T::OcorrenciaCobertura ? QStringLiteral("M") : QStringLiteral("R");
        f.dtInicial = ini;
        f.dtFinal = fim;
        f.ordem = indice;
        f.cdFuncionario = funcionario;
        m_ultima.ordemIndice = indice;
        TmrSQLSelecaoMatrizes::AbreRelatorioOcorrencias(q, f);
    };
    switch (TipoRelatorio) {
    case T::EntradaMatriz: {
        // every entry of the period, the farm's own gilts too
        TFiltroEntradaMatrizes f;
        f.racas = Codigo(P::Raca);
        f.cdEntidade = Codigo(P::FornecedorAnimal);
        f.ordem = ordemTexto;
        f.dtInicial = ini;
        f.dtFinal = fim;
        f.incluiEntidade0 = true;
        sql.RetornaRelEntradaMatrizes(q, f);
        break;
    }
    case T::AcertoMaternidade: sql.RetornaAjustesEstoqueMaternidade(q, {}, ini, fim, 2); break;
    case T::EntradaReprodutor:
        TmrSQLVendasAnimais::RetornaEntradaReprodutores(q, false, Codigo(P::Raca), Codigo(P::FornecedorAnimal), ordemTexto, ini, fim, false);
        break;
    case T::PreDescarte:
    case T::MorteDescarte:
    case T::CioMarra: ocorrencias(TipoOcorrenciaListagem(ItemID), ordem); break;
    // The third order, index 2, is passed as 4, except for item 26, which passes its index
    // unchanged.
    case T::OcorrenciaCobertura: ocorrencias(TipoOcorrenciaListagem(ItemID), ItemID != 26 && ordem == 2 ? 4 : ordem); break;
    case T::VendaAnimal:
        TmrSQLVendasAnimais::RetornaVendaMatrizesReprodutores(q, {}, ini, fim, Codigo(P::CompradorAnimal), femea ? QStringLiteral("M") : QStringLiteral("R"),
                                                           {}, ordem, false, ItemID == 5000 ? QStringLiteral("'A'") : QStringLiteral("'N'"));
        break;
    case T::Racao:
        sql.RetornaConsumoRacao(q, Fase, ini, fim, Codigo(P::Racao), fasesLote ? lote : QString(), {}, false, ordem, {});
        break;
    case T::Vacina: {
        // Orders shift by 2 from phase 3 on: index 1 stays 1 in phase 2 and becomes 3 in phase 3.
        // m_ultima keeps the shifted index.
        const int indice = ordem + (fasesLote ? 2 : 0);
        m_ultima.ordemIndice = indice;
        if (extra)
            sql.RetornaLancamentosVacinaAnimais(q, Fase, ini, fim, {}, Codigo(P::Vacina), QStringLiteral("U"), indice);
        else
            sql.RetornaLancamentosVacina(q, Fase, ini, fim, fasesLote ? lote : QString(), Codigo(P::Vacina), QStringLiteral("U"), indice);
        break;
    }
    case T::Material: {
        // Below phase 3 the second order, index 1, is passed as 2 and any other index, including
        // -1, as 0. From phase 3 on the index goes through unchanged.
        const int indice = fasesLote ? ordem : (ordem == 1 ? 2 : 0);
        m_ultima.ordemIndice = indice;
        sql.RetornaLancamentosMaterial(q, Fase, indice, QStringLiteral("U"), Codigo(P::Material), fasesLote ? lote : QString(), ini, fim);
        break;
    }
    case T::Reposicao:
        sql.AbreMovimentosLote(q, ini, fim, QStringLiteral("'M','R'"), Fase, lote, {}, {}, {}, {}, {}, 0);
        break;
    case T::Coberturas: sql.RetornaFichaCoberturas(q, matriz, ini, fim, {}, funcionario, {}, {}, {}, false, ordem, {}); break;
    case T::Partos: sql.RetornaFichaPartos(q, matriz, ini, fim, {}, funcionario, {}, {}, {}, {}, ordemTexto, {}); break;
    case T::Desmames: {
        TFiltroDesmames f;
        f.cdMatriz = matriz;
        f.dtInicial = ini;
        f.dtFinal = fim;
        f.cdLote = Codigo(P::LoteDesmame);
        sql.RetornaFichaDesmames(q, f, {}, {}, ordemTexto, false, false, {});
        break;
    }
    case T::MaesDeLeite: MontaRelatorioMaesDeLeite(q, matriz); break;
    case T::MovMaternidade:
        // The extra box turns the movements into the MaesDeLeite report, filtered by the second
        // sow lookup. Without it the first lookup is the donor and the second the receiver.
        if (extra)
            MontaRelatorioMaesDeLeite(q, Codigo(P::Matriz, 1));
        else
            MontaRelatorioMovMaternidade(q, matriz, Codigo(P::Matriz, 1));
        break;
    case T::MorteMaternidade: MontaRelatorioMorteMaternidade(q); break;
    case T::CompraLote:
        TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(q, QStringLiteral("C"), ini, fim, {}, Fase, lote, Codigo(P::FornecedorLote), ordemTexto,
                                                        false, false, false);
        break;
    case T::VendaLote: {
        TTiposVendaMarcados m;
        // A box counts only if neither it nor the group box around it is hidden: a child of a
        // hidden parent is not itself hidden, so its own flag is not enough. This keeps a tick the
        // user cannot see out of the sale types.
        m.normal = !cbNormal->isHidden() && !gbTipoVenda->isHidden() && cbNormal->Checked();
        m.desclassificado = !cbDesclassificado->isHidden() && !gbTipoVenda->isHidden() && cbDesclassificado->Checked();
        m.autoConsumo = !cbAutoConsumo->isHidden() && !gbTipoVenda->isHidden() && cbAutoConsumo->Checked();
        m.doacao = !cbDoacao->isHidden() && !gbTipoVenda->isHidden() && cbDoacao->Checked();
        const QString tipos = TiposVendaListagem(ItemID, m);
        // A maternity sale is read as the herd's, and the callbacks see the herd from then on.
        if (Fase == QLatin1String("2")) Fase = QStringLiteral("0");
        m_ultima.tiposVenda = tipos;
        // The buyer wins if one is chosen; otherwise the beneficiary is taken. A lookup that is
        // hidden or not offered gives an empty code.
        const QString entidade = Codigo(P::CompradorLote).isEmpty() ? Codigo(P::BeneficiadoLote) : Codigo(P::CompradorLote);
        TmrSQLVendasAnimais::RetornaValoresGeraisAnimal(q, QStringLiteral("V"), ini, fim, tipos, Fase, lote, entidade, ordemTexto, false, false,
                                                        false);
        break;
    }
    case T::TransfLote: sql.RetornaTransferenciasLote(q, lote, ini, fim, Codigo(P::LoteDestino), Fase, ordemTexto); break;
    case T::TransfFase: sql.RetornaTransferenciasFase(q, Fase, ini, fim, {}, lote, ordemTexto); break;
    case T::MorteLote: {
        TmrCustomSQL::TFiltroMortesLote f;
        f.lotes = lote;
        f.causa = Codigo(P::CausaLote);
        f.fase = Fase;
        f.ordem = ordemTexto;
        f.inicio = ini;
        f.fim = fim;
        sql.RetornaMortesMaternidade(q, f);
        break;
    }
    case T::InfoAdicional: {
        // Up to phase 2 the animal kind is passed: 1 for female, 2 for male, 0 for both. From
        // phase 3 on the phase itself goes in the same argument, so it cannot be mistaken for 1 or
        // 2.
        const int tipoOuFase = Fase.toInt() <= 2 ? (rgOpcao->ItemIndex() == 0 ? 1 : rgOpcao->ItemIndex() == 1 ? 2 : 0) : Fase.toInt();
        m_ultima.tipoOuFase = tipoOuFase;
        sql.RetornaInformacoesAdicionais(q, tipoOuFase, ini, fim, {}, {}, {});
        break;
    }
    case T::ClassificacaoLote:
        sql.RetornaClassificacoesLote(q, Fase.toInt(), lote, ini, fim, Codigo(P::Classificacao), ordemTexto);
        break;
    case T::Nenhuma:
        // No query was opened for this type, so the run has to stop here, before the print call.
        MensagemInformacao(MensagemFuncaoIndisponivel());
        throw EAbortSilencioso();
    }
    // Taken after the switch, so a maternity sale is recorded with the phase "0" it was changed
    // to.
    m_ultima.fase = Fase;
}

void TfmrFiltroRelatorio::MontaRelatorioMorteMaternidade(TvdQuery& q) {
    TmrCustomSQL::TFiltroMortesLote f;
    f.matrizes = Codigo(TPesquisaListagem::Matriz);
    f.causa = Codigo(TPesquisaListagem::CausaLactante);
    if (ContextoGranja.FlagS(QStringLiteral("flFuncHora"))) f.funcionario = Codigo(TPesquisaListagem::Funcionario);
    f.fase = Fase;
    f.ordem = OrdemListagemManejo(TTipoListagemManejo::MorteMaternidade, rgOrdenar->ItemIndex());
    f.inicio = Inicio();
    f.fim = Fim();
    mrSQLFirebird.RetornaMortesMaternidade(q, f);
}

void TfmrFiltroRelatorio::MontaRelatorioMaesDeLeite(TvdQuery& q, const QString& cdMatriz) {
    // Overwrites the template MontaRelatorio chose, because this listing is also reached through
    // the extra box of the maternity movements. The order is fixed to dtInicioParto, whatever
    // rgOrdenar shows.
    ArquivoRelatorio = QStringLiteral("mrMaesDeLeite.rtm");
    m_ultima.modelo = ArquivoRelatorio;
    mrSQLFirebird.RetornaPartosMaeDeLeite(q, cdMatriz, Inicio(), Fim(), QStringLiteral("dtInicioParto"), false);
}

void TfmrFiltroRelatorio::MontaRelatorioMovMaternidade(TvdQuery& q, const QString& cdDoadora, const QString& cdReceptora) {
    mrSQLFirebird.AbreMovimentosMaternidade(q, cdDoadora, Inicio(), Fim(), cdReceptora,
                                            OrdemListagemManejo(TTipoListagemManejo::MovMaternidade, rgOrdenar->ItemIndex()), false);
}

namespace {
// A total as the template printed it ("1.234,50").
double NumeroDoTexto(QString t) {
    // The thousands dots go first; later they could not be told from the decimal dot made out of
    // the comma. "1.234,50" becomes 1234,50 and then 1234.50. Empty or unreadable text gives 0, so
    // callers test a divisor before using it.
    t = t.trimmed().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
}  // namespace

QString FormataDataCalendario(const QString& texto) {
    if (texto.trimmed().isEmpty()) return texto;
    QString t = texto.trimmed();
    // Once the separators are equal, day first is tried and then year first: "05.03.2024" matches
    // at once, while "2024-03-05" fails the first pattern and matches the second. Text with a time
    // added fits neither and ends in the exception.
    t.replace(QLatin1Char('-'), QLatin1Char('/')).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        MensagemErro(QStringLiteral("ERRO COM A DATA! [ ") + texto + QStringLiteral(" ]"));
        throw EvdErro(QStringLiteral("ERRO COM A DATA! [ ") + texto + QStringLiteral(" ]"));
    }
    return FormataData(false, d);
}

QString TfmrFiltroRelatorio::eventoGetSubTituloRelatorio() const {
    QStringList partes;
    // Only the first two lookups enter the subtitle. With a breed and a supplier chosen it reads
    // like "Raça: X - Fornecedor: Y"; with neither it is empty.
    for (int i = 0; i < 2; ++i)
        if (!seConsulta[i]->isHidden() && !seConsulta[i]->text().trimmed().isEmpty())
            partes << SemAtalho(stConsulta[i]->text()) + QStringLiteral(": ") + seConsulta[i]->text();
    return partes.join(QStringLiteral(" - "));
}

QString TfmrFiltroRelatorio::eventoGetPeriodoRelatorio() const { return RetornaTextoPeriodoRebanho(Inicio(), Fim()); }

QString TfmrFiltroRelatorio::eventoGetNomeIdentificacaoPrincipal() const { return Nomes().identificacao; }

QString TfmrFiltroRelatorio::eventoGetNomeReprodutor() const { return Nomes().macho; }

QString TfmrFiltroRelatorio::eventoGetTextIdentificacao() const {
    return Fase != QLatin1String("0") ? Traduz(QStringLiteral("Lote")) : eventoGetNomeIdentificacaoPrincipal();
}

void TfmrFiltroRelatorio::LigaEventos(TRelatorio& r) const {
    // f is copied into the registered callback, because this helper and its arguments are gone
    // when the report calls it.
    auto texto = [&r](const char* nome, std::function<QString()> f) {
        r.RegistraEvento(QString::fromLatin1(nome), [f](TComponenteImpresso& c) { c.texto = f(); });
    };
    auto visivel = [&r](const char* nome, std::function<bool(TComponenteImpresso&)> f) {
        r.RegistraEvento(QString::fromLatin1(nome), [f](TComponenteImpresso& c) { c.visivel = f(c); });
    };
    // The texts are read now and captured by value, so the callbacks do not depend on the dialog,
    // which deletes itself on closing, and a filter changed later does not alter this report.
    const QString titulo = Titulo, subtitulo = eventoGetSubTituloRelatorio(), periodo = eventoGetPeriodoRelatorio();
    const QString id = eventoGetNomeIdentificacaoPrincipal(), macho = eventoGetNomeReprodutor(), textoId = eventoGetTextIdentificacao();
    const QString fase = Fase;
    // True when donation is offered, ticked or not; the entity is then labelled as the
    // beneficiary.
    const bool doacao = !cbDoacao->isHidden() && !gbTipoVenda->isHidden();
    texto("eventoGetTituloRelatorio", [titulo] { return titulo; });
    texto("eventoGetSubTituloRelatorio", [subtitulo] { return subtitulo; });
    texto("eventoGetPeriodoRelatorio", [periodo] { return periodo; });
    // the report centre's occurrence template, printed here too, shows its filters' line: the period
    texto("eventoGetFiltrosRelatorio", [periodo] { return periodo; });
    texto("eventoGetNomeIdentificacaoPrincipal", [id] { return id; });
    texto("eventoGetNomeReprodutor", [macho] { return macho; });
    texto("eventoGetTextIdentificacao", [textoId] { return textoId; });
    texto("eventoGetTextID2", [] { return Traduz(QStringLiteral("Brinco")); });
    // Outside donation listings the row decides: flTipo "C" gives supplier and any other value
    // buyer.
    r.RegistraEvento(QStringLiteral("eventoGetNomeEntidade"), [doacao](TComponenteImpresso& c) {
        if (doacao)
            c.texto = Traduz(QStringLiteral("Beneficiado"));
        else
            c.texto = Traduz(c.Valor(QStringLiteral("flTipo")).toString().trimmed() == QLatin1String("C") ? QStringLiteral("Fornecedor")
                                                                                                        : QStringLiteral("Comprador"));
    });
    visivel("eventoTipoVisivel", [fase](TComponenteImpresso&) { return fase == QLatin1String("0"); });
    visivel("eventoMostraSeTemGrupos", [](TComponenteImpresso&) { return false; });
    visivel("eventoMostraSeModuloGlobal", [](TComponenteImpresso&) { return vdAplicacao.GetEmpresa() == QLatin1String("0"); });
    visivel("eventoMostraBaixaViabilidade", [](TComponenteImpresso&) { return ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S"); });
    visivel("eventoMostraInformacoesTipificacao", [](TComponenteImpresso&) { return ContextoGranja.FlagS(QStringLiteral("flTipificacaoCarcaca")); });
    // Weighted means of the summary: the weaning age by the number weaned, the mean weight by
    // the animals moved. The sums are the template's own totals; the weaning ages are added
    // row by row, again in each layout pass.
    struct TAcumulado {
        int passo = 0;
        qint64 idadeVezesDesmamados = 0;
    };
    auto acumulado = std::make_shared<TAcumulado>();
    r.RegistraEvento(QStringLiteral("eventoArmazenaIdadeLeitao"), [acumulado](TComponenteImpresso& c) {
        // A new layout pass starts the sum again; otherwise a report laid out twice would count
        // its rows twice and double the mean age.
        if (c.contexto.Passo() != acumulado->passo) *acumulado = {c.contexto.Passo(), 0};
        // One operand is widened to 64 bits before multiplying, so the product is not confined to
        // int. Litters weaned at 21 days with 10 piglets and at 28 days with 5 add 210 + 140 =
        // 350.
        acumulado->idadeVezesDesmamados += qint64(c.Valor(QStringLiteral("IdadeDesmame")).toInt()) * c.Valor(QStringLiteral("nuDesmamado")).toInt();
    });
    r.RegistraEvento(QStringLiteral("evendoCalculaIdadeMedia"), [acumulado](TComponenteImpresso& c) {
        // The divisor is the printed total, so this has to run after the rows. With the 15 piglets
        // of that example, 350 / 15 gives 23.33. A total of zero or less prints "0" and avoids the
        // division.
        const double desmamados = NumeroDoTexto(c.contexto.TextoComponente(QStringLiteral("ppDBtotDesmamados")));
        c.texto = desmamados <= 0 ? QStringLiteral("0") : FormataMascara(acumulado->idadeVezesDesmamados / desmamados, QStringLiteral("#,##0.00"));
    });
    r.RegistraEvento(QStringLiteral("eventoListagemCalculaPesoMedio"), [](TComponenteImpresso& c) {
        // Without animals the text is left as it was. A total weight of 1.234,50 for 50 animals
        // gives 24.69.
        const double animais = NumeroDoTexto(c.contexto.TextoComponente(QStringLiteral("ppDBqtAnimais")));
        if (animais > 0)
            c.texto = FormataMascara(NumeroDoTexto(c.contexto.TextoComponente(QStringLiteral("ppDBpesoTotal"))) / animais, QStringLiteral("#,##0.000"));
    });
    r.RegistraEventoTexto(QStringLiteral("eventoFormataDataCalendario"), [](TComponenteImpresso&, QString& t) { t = FormataDataCalendario(t); });
    visivel("LinkFichaMatrizPrint", [](TComponenteImpresso& c) { return !c.texto.trimmed().isEmpty(); });
}
