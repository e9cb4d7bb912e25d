// The drill-down links of the report centre: the handlers a template names for its clickable
// texts, the key each printed occurrence keeps, the look of a link, what a click opens and the
// one routine that prints every linked report.
#include "reports/centre/ListaEventosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLFichaMatriz.h"
#include "data/reports/mrSQLMetasSemanais.h"
#include "reportengine/base/LayoutPadrao.h"
#include "data/reports/mrSQLAnalisesMatrizes.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLPlanilhaTrabalho.h"
#include "data/reports/mrSQLPrevisoesMatrizes.h"
#include "reports/centre/LancadoresListas.h"
#include "reports/centre/LancadoresLotes.h"
#include "reports/centre/LancadoresPrevisoes.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/PrevisaoVacinaFicha.h"
#include "reports/centre/SelecaoLotesFechados.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"

#include <QStackedWidget>

#include <QAbstractButton>

namespace {

const QString kSemPermissao = QStringLiteral("Usuário sem permissão de acesso ao relatório do hiperlink.");

// Template names are matched without regard to case, so a handler or component written with other
// capitals in a template still finds its branch.
bool mesmoNome(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// An open, empty data set for a sub-report the linked report leaves empty.
std::shared_ptr<const IConjuntoDados> vazio(TvdConnection& cx, const char* tabela, const char* chave) {
    // No row is expected under key -1, so the query opens with its columns but no rows. The table
    // and key names are pasted into the SQL as text, so pass only literals. The query is local and
    // dies on return; only the data set goes on to the report.
    TvdQuery q(&cx);
    q.SQL() = QStringList{QStringLiteral("SELECT * FROM %1 WHERE %2 = -1").arg(QLatin1String(tabela), QLatin1String(chave))};
    q.Open();
    return ConjuntoDaConsulta(q);
}

// A missing column gives 0 instead of failing, so one handler can serve templates over different
// data sets. The caller can't tell a missing column from a stored 0.
int inteiro(const TComponenteImpresso& c, const char* coluna) {
    const QString col = QString::fromLatin1(coluna);
    return c.TemColuna(col) ? c.Valor(col).toInt() : 0;
}

}  // namespace

// Link look applies only when both the print context and the window are set to the screen; on
// paper or in an export the underline goes off. With `forcaCor` the colour is always set, blue or
// black. Without it only black text turns blue on screen, so a text with its own colour keeps it.
void TfmrRelManejo::FormataHiperlink(TComponenteImpresso& c, bool forcaCor) const {
    const bool tela = c.contexto.Destino() == QLatin1String("Screen") && const_cast<TfmrRelManejo*>(this)->Base().Destino == QLatin1String("Screen");
    const double altura = c.altura;
    if (tela) {
        if (forcaCor || c.corFonte == QColor(Qt::black)) c.corFonte = QColor(Qt::blue);
        c.sublinhado = true;
    } else {
        c.sublinhado = false;
        if (forcaCor) c.corFonte = QColor(Qt::black);
    }
    c.altura = altura;
}

// Runs before the report prints. It first hooks the two components known by name, then registers
// handlers under the names templates use: print events set the look, command events store the key
// of each printed occurrence, and text events set a Tag. The key and the click name come back to
// AoClicarHiperlink as `area.chave` and `area.acao`. Many handlers hold `this`, so the window must
// outlive the report.
void TfmrRelManejo::ConfiguraLinks(TRelatorio& r) {
    // ConfiguraLinkMatriz and ConfiguraLinkLote: the two components the window binds by name
    if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("LinkMatriz"))) {
        // A print handler the template already names is kept, while the key and click handlers are
        // always replaced, since a click needs exactly this pair.
        if (c->aoImprimir.isEmpty()) c->aoImprimir = QStringLiteral("LinkMatrizPrint");
        c->aoCriarComando = QStringLiteral("LinkMatrizDrawCommandCreate");
        c->aoClicar = QStringLiteral("LinkMatrizDrawCommandClick");
    }
    if (TComponenteModelo* c = r.Modelo().Componente(QStringLiteral("LinkLote"))) {
        // This adds to the height stored in the model, so a second call on the same model would
        // add another unit.
        c->altura += 1;  // room for the underline
        if (c->aoImprimir.isEmpty()) c->aoImprimir = QStringLiteral("LinkLotePrint");
        c->aoCriarComando = QStringLiteral("LinkLoteDrawCommandCreate");
        c->aoClicar = QStringLiteral("LinkLoteDrawCommandClick");
    }
    // Builds a print handler for either look: a forced link, or plain black text without
    // underline. Everything is captured by value, so the handlers stay valid after this method
    // returns.
    const auto estilo = [this](bool link) {
        return [this, link](TComponenteImpresso& c) {
            if (link) FormataHiperlink(c, true);
            else {
                c.sublinhado = false;
                c.corFonte = QColor(Qt::black);
            }
        };
    };
    r.RegistraEvento(QStringLiteral("LinkMatrizPrint"), estilo(true));
    r.RegistraEvento(QStringLiteral("LinkCoberturasPrint"), estilo(true));
    // the farm's fixed lots (codes below 0) print red and open nothing
    r.RegistraEvento(QStringLiteral("LinkLotePrint"), [this](TComponenteImpresso& c) {
        // The test is for codes above 0, so a lot code of 0 or null also prints red.
        if (c.Valor(QStringLiteral("cdLote")).toInt() > 0) {
            FormataHiperlink(c, true);
        } else {
            c.sublinhado = false;
            c.corFonte = QColor(Qt::red);
        }
    });
    r.RegistraEvento(QStringLiteral("ppDbTotalCoberturaPrint"), estilo(true));
    // The key is the row's `codigo`, the entry day or week that abrePerdasRetencao later passes to
    // its queries.
    r.RegistraEventoComando(QStringLiteral("ppDbTotalCoberturaDrawCommandCreate"),
                            [](TComponenteImpresso& c, int& chave) { chave = inteiro(c, "codigo"); });
    // a statement line without an account (a group's total) is no link
    r.RegistraEvento(QStringLiteral("LinkCustoProducaoPrint"), [estilo](TComponenteImpresso& c) {
        // A data set without the account column is treated like a null account: the text prints
        // plain.
        const QString conta = QStringLiteral("cdConta");
        estilo(c.TemColuna(conta) && !c.Valor(conta).isNull())(c);
    });
    r.RegistraEvento(QStringLiteral("LinkMovPlantelPrint"), [estilo](TComponenteImpresso& c) {
        // An empty cell or a lone dash means there is no movement to open, so it gets the plain
        // look.
        const QString t = c.texto.trimmed();
        estilo(!t.isEmpty() && t != QLatin1String("-"))(c);
    });
    // The look depends on the Tag, so the Tag must be set before this event runs; a Tag of 0
    // prints as plain text.
    r.RegistraEvento(QStringLiteral("LinkDesempLotePrint"), [estilo](TComponenteImpresso& c) { estilo(c.Tag() > 0)(c); });

    r.RegistraEventoComando(QStringLiteral("LinkMatrizDrawCommandCreate"),
                            [](TComponenteImpresso& c, int& chave) { chave = inteiro(c, "cdMatriz"); });
    r.RegistraEventoComando(QStringLiteral("LinkLoteDrawCommandCreate"), [this](TComponenteImpresso& c, int& chave) {
        // `ItemImpresso` is read when each occurrence is printed, not when the handler is
        // registered, because the form of the key depends on the report item. abreFichaLote
        // decodes the key with the item too, so both sides must agree on it.
        chave = ChaveLinkLote(ItemImpresso, inteiro(c, "cdFase"), inteiro(c, "cdLote"));
    });
    r.RegistraEventoComando(QStringLiteral("LinkCoberturasDrawCommandCreate"), [](TComponenteImpresso& c, int& chave) {
        // The week or batch key wins when the data set has that column; otherwise the covering
        // group's code is used. abreTotalCobertas reads the key according to the grouping chosen
        // on the map page.
        chave = c.TemColuna(QStringLiteral("SemanaGrupo")) ? inteiro(c, "SemanaGrupo") : inteiro(c, "cdGrupoCobertura");
    });
    r.RegistraEventoComando(QStringLiteral("LinkCustoProducaoDrawCommandCreate"),
                            [](TComponenteImpresso& c, int& chave) { chave = inteiro(c, "cdConta"); });
    // One handler is registered for each movement column. All read the same row field `Ordem2`,
    // and the captured `coluna` tells them apart, so a new column needs only a new line here.
    const std::pair<const char*, TLinkMovimentacao> movimentos[] = {
        {"LinkMovCompraDrawCommandCreate", TLinkMovimentacao::Compra},
        {"LinkMovReposicaoDrawCommandCreate", TLinkMovimentacao::Reposicao},
        {"LinkMovMorteDrawCommandCreate", TLinkMovimentacao::Morte},
        {"LinkMovDescarteDrawCommandCreate", TLinkMovimentacao::Descarte},
        {"LinkMovVendaDrawCommandCreate", TLinkMovimentacao::Venda}};
    for (const auto& [nome, coluna] : movimentos)
        r.RegistraEventoComando(QString::fromLatin1(nome), [coluna](TComponenteImpresso& c, int& chave) {
            chave = CodigoLinkMovimentacao(coluna, inteiro(c, "Ordem2"));
        });
    // Registers LinkMirelGeralSaida1GetText to LinkMirelGeralSaida4GetText. Each keeps its own
    // exit number by value and combines it with the row's phase into the Tag; the text itself is
    // left unchanged.
    for (int saida = 1; saida <= 4; ++saida)
        r.RegistraEventoTexto(QStringLiteral("LinkMirelGeralSaida%1GetText").arg(saida), [saida](TComponenteImpresso& c, QString&) {
            c.SetTag(CodigoSaidaMirelGeral(saida, inteiro(c, "cdFase")));
        });
    r.RegistraEventoTexto(QStringLiteral("LinkRacaoGetText"),
                          [](TComponenteImpresso& c, QString&) { c.SetTag(CodigoLinkRacao(inteiro(c, "cdFase"))); });
}

// Takes ownership of the main query, so it is freed even when nothing prints. The order of the
// steps counts: access is checked before the window is touched, the old state is saved before any
// change, and the new title and callbacks are set only once there are rows to show.
void TfmrRelManejo::AbreRelatorioHiperlink(std::unique_ptr<TvdQuery> principal, const QString& modelo, const QString& titulo,
                                           const QStringList& pipelines, const QList<std::shared_ptr<const IConjuntoDados>>& auxiliares,
                                           const QString& itemAcesso, const std::function<void(TRelatorio&)>& liga) {
    // 1. the access item; the main data set goes with `principal` on every path
    if (!itemAcesso.isEmpty() && !TemPermissao(Base().Conexao(), itemAcesso)) {
        MensagemErro(kSemPermissao);
        return;
    }
    // 2. nesting: what this print changes on the window is put back however it ends (12)
    struct Volta {
        // The members after `j` copy the window's state as they are initialised, so `j` must stay
        // first and `volta` must be created before the first change.
        TfmrRelManejo& j;
        QString titulo = j.TituloHiperlink, tituloRelatorio = j.Base().TituloRelatorio;
        std::function<void(TModeloRelatorio&)> ajusta = j.Base().AjustaRelatorio;
        std::shared_ptr<TEventosRelManejo> eventos = j.EventosRelatorio;
        // Runs on the empty-data return, after a normal print and when an exception passes
        // through. It also lowers the depth counter, so the increment must directly follow the
        // creation of `volta`, with no exit between them.
        ~Volta() {
            j.TituloHiperlink = titulo;
            j.Base().TituloRelatorio = tituloRelatorio;
            j.Base().AjustaRelatorio = ajusta;
            j.EventosRelatorio = eventos;
            --j.ProfundidadeHiperlink;
        }
    } volta{*this};
    ++ProfundidadeHiperlink;
    // The suffix is chosen before the title is replaced. A click in a main report finds no title
    // and gets "2"; a click inside that linked report finds its title and gets "3", as does any
    // deeper level. Callers must therefore pass a title that is not empty.
    const QString sufixo = TituloHiperlink.isEmpty() ? QStringLiteral("2") : QStringLiteral("3");
    TituloHiperlink = titulo;
    // 4. nothing to show: the warning, then a silent end
    auto dados = ConjuntoDaConsulta(*principal);
    if (dados->NumLinhas() == 0) {
        MensagemAtencao(msgSelecaoSemInformacao);
        return;
    }
    // the report below keeps its callbacks' state; this one gets its own
    EventosRelatorio = std::make_shared<TEventosRelManejo>();
    Base().TituloRelatorio = titulo;
    // 8. the standard header and footer under names of this level
    const bool ficha = modelo.compare(QLatin1String("mrFichaMatrizUnico.rtm"), Qt::CaseInsensitive) == 0;
    // The callback is stored on the window, so it captures copies. It replaces the previous
    // callback rather than chaining to it, and Volta puts the old one back.
    Base().AjustaRelatorio = [sufixo, ficha](TModeloRelatorio& m) {
        TOpcoesLayout o;
        o.sufixo = sufixo;
        FormataRelatorio(m, o);
        if (!ficha) return;
        // the sow card carries the header in each sow's group: one card per sheet, names of this level
        ConfiguraQuebraFichaMatriz(m, true);
        if (TBandaModelo* b = m.Banda(QStringLiteral("ppGroupHeaderMatriz")))
            for (TComponenteModelo& c : b->componentes)
                if (c.nome.startsWith(QLatin1String("ppCab")) && !c.nome.endsWith(sufixo)) c.nome += sufixo;
    };
    // 3, 5, 6: the template over the main data set and the auxiliaries by their pipeline names;
    // 7, 9, 10 as every print of the window (translation, device, links, template callbacks)
    Base().ImprimePipeline(modelo, dados, [&](TRelatorio& r) {
        // Names and data sets are paired by position, and the loop stops at the shorter list, so a
        // surplus entry on either side is silently ignored. The surrounding lambda captures by
        // reference and must be run before this method ends.
        for (int i = 0; i < pipelines.size() && i < auxiliares.size(); ++i) r.DefineDados(pipelines.at(i), auxiliares.at(i));
        if (liga) liga(r);
    });
}

// `auxiliares` must follow the order of the pipeline names below: lot detail, worksheet tasks,
// performance, economic result, additional information. No access item is passed, so this print
// makes no permission check of its own.
void TfmrRelManejo::ImprimeFichaLoteCompleta(std::unique_ptr<TvdQuery> ficha, const QList<std::shared_ptr<const IConjuntoDados>>& auxiliares) {
    AbreRelatorioHiperlink(std::move(ficha), QStringLiteral("mrFichaLoteCompleta.rtm"), QStringLiteral("Ficha do Lote"),
                           {QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"), QStringLiteral("ppAux4"),
                            QStringLiteral("ppAux5")},
                           auxiliares, {}, [](TRelatorio& r) {
                               r.RegistraEvento(QStringLiteral("eventoPintaLucroRelatorioCusto"), PintaLucroRelatorioCusto);
                           });
}

namespace {

// A missing or explicitly hidden box counts as unticked. isHidden looks only at the box's own
// state, so a ticked box still counts when merely the page around it is hidden.
bool marcado(const TvdCheckBox* c) { return c && c->Checked() && !c->isHidden(); }

// A lot link: the lot's complete card in the phase the link names (in "Lotes na granja" the
// key's first digit) or else the phase button's, with what the lot-card page asks for.
void abreFichaLote(TfmrRelManejo& j, const TAreaClicavel& area) {
    // The item of the print on screen takes precedence over the one selected in the window,
    // because the key was built for the printed item.
    const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
    const auto [fase, codigo] = FaseLoteDoLink(item, area.chave, j.CodigoFase());
    const QString lote = QString::number(codigo), textoFase = QString::number(fase);
    const bool financeiras = marcado(j.ckInformacoesFinanceiras);
    TCursorEspera espera;
    // Costs are recalculated before any query of the card runs, so the financial parts read the
    // new values.
    if (financeiras) RecalculaCustosRelManejo(j, false);
    TvdConnection& cx = j.Base().Conexao();
    auto ficha = std::make_unique<TvdQuery>(&cx);
    TmrSQLDesempenhoLote::RetornaFichaLote(*ficha, lote, textoFase);
    TvdQuery detalhe(&cx), desempenho(&cx);
    mrSQLFirebird.RetornaDesempenhoLote(desempenho, lote, textoFase, false, {}, {});
    TmrSQLCartaoLote::RetornaFichaLoteDetalhe(detalhe, lote, textoFase, financeiras, {}, {});
    std::shared_ptr<const IConjuntoDados> tarefas, resultado, informacoes;
    // Each of the three options yields a data set in either case. When the option is off an empty
    // one takes its place, so the positions in the list passed below never shift.
    if (marcado(j.ckListarTarefasPlanilha)) {
        TvdQuery q(&cx);
        TmrSQLPlanilhaTrabalho::RetornaTarefasPlanilhaTrabalho(q, lote, textoFase);
        tarefas = ConjuntoDaConsulta(q);
    } else {
        tarefas = vazio(cx, "emrPlanilhaTrabalho", "cdPlanilhaTrabalho");
    }
    if (financeiras) {
        TvdQuery q(&cx);
        TmrSQLCartaoLote::RetornaResultadoEconomicoLote(q, lote, textoFase);
        resultado = ConjuntoDaConsulta(q);
    } else {
        resultado = vazio(cx, "emrEmpresa", "cdEmpresa");
    }
    if (marcado(j.ckInfoAdicionalLote)) {
        TvdQuery q(&cx);
        mrSQLFirebird.RetornaInformacoesAdicionais(q, fase, {}, {}, {}, {}, lote);
        informacoes = ConjuntoDaConsulta(q);
    } else {
        informacoes = vazio(cx, "emrInfoAdicional", "cdInfoAdicional");
    }
    // The order gives detail to ppAux, tasks to ppAux2, performance to ppAux3, economic result to
    // ppAux4 and additional information to ppAux5. Swapping two entries would still compile but
    // feed the wrong sub-reports.
    j.ImprimeFichaLoteCompleta(std::move(ficha),
                               {ConjuntoDaConsulta(detalhe), tarefas, ConjuntoDaConsulta(desempenho), resultado, informacoes});
}

// A row of the gilt retention report: the gilts of that entry day or week that left, and the
// summary of their situations and causes.
void abrePerdasRetencao(TfmrRelManejo& j, const TAreaClicavel& area) {
    TCursorEspera espera;
    const TFiltrosRelManejo f = j.LeFiltros(86);
    // The grouping decides whether the clicked key is read as a week or as a day, so it goes into
    // both queries along with the key.
    const bool porSemana = f.agrupamento == 1;
    TvdConnection& cx = j.Base().Conexao();
    auto perdas = std::make_unique<TvdQuery>(&cx);
    TmrSQLAnalisesMatrizes::RetornaPerdasRetencaoLeitoas(*perdas, f.cdRaca.trimmed(), 0, false, area.chave, porSemana, f.cdFornecedor.trimmed());
    TvdQuery resumo(&cx);
    // The same routine runs again in summary mode and takes the row count of the first query, so
    // the detail query has to come first.
    TmrSQLAnalisesMatrizes::RetornaPerdasRetencaoLeitoas(resumo, f.cdRaca.trimmed(), perdas->RecordCount(), true, area.chave, porSemana,
                                                         f.cdFornecedor.trimmed());
    j.AbreRelatorioHiperlink(std::move(perdas), QStringLiteral("mrRetencoesLeitoasHiperlink.rtm"), QStringLiteral("Entradas de Matrizes"),
                             {QStringLiteral("ppAux")}, {ConjuntoDaConsulta(resumo)});
}

// The covering map's total of a week, batch or covering group: the covered sows behind it.
void abreTotalCobertas(TfmrRelManejo& j, const TAreaClicavel& area) {
    QWidget* p = j.vdPageControl1 ? j.vdPageControl1->findChild<QWidget*>(QStringLiteral("tabMapaCoberturas")) : nullptr;
    auto* rg = p ? p->findChild<TvdRadioGroup*>(QStringLiteral("rgAgrupamentoMapaCob")) : nullptr;
    // With no radio group or no item chosen, the negative index is raised to 0 and the grouping
    // falls back to week.
    const int agrupamento = rg ? qMax(0, rg->ItemIndex()) : 0;  // 0 week, 1 covering group, 2 batch
    // Returns the chosen breed code, or an empty string when the lookup is missing or hidden.
    // isVisibleTo also takes hidden parents into account, so a lookup inside a hidden panel does
    // not filter.
    const auto codigo = [p](const char* nome) {
        auto* s = p ? p->findChild<TvdSearch*>(QLatin1String(nome)) : nullptr;
        return s && s->isVisibleTo(s->window()) ? CodigoEscolhido(s, "cdRaca") : QString();
    };
    TvdConnection& cx = j.Base().Conexao();
    // The map's own period is the starting point. By covering group it stays and the key becomes
    // the group filter; by week or batch the key is split into year and number, and the dates of
    // that period replace both ends while the group stays empty.
    QDate inicio = j.InicioMapaCoberturas, fim = j.FimMapaCoberturas;
    QString grupo;
    if (agrupamento == 1) grupo = QString::number(area.chave);
    else {
        const auto [ano, numero] = AnoSemanaDaChave(area.chave);
        const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        if (agrupamento == 0) RetornaPeriodoSemana(cx, datas, numero, ano, inicio, fim);
        else RetornaPeriodoGrupo(cx, datas, numero, ano, inicio, fim);
    }
    const QString racaMatriz = codigo("seRacaMapaCob"), racaReprodutor = codigo("seRacaReprodutorMapaCob");
    auto q = std::make_unique<TvdQuery>(&cx);
    // Several totals share one click handler, so the clicked component's name picks the report.
    // Farrowing and weaning totals open forecasts; any other component falls through to the list
    // of covered sows.
    if (mesmoNome(area.componente, "ppDbTotalParto") || mesmoNome(area.componente, "ppDbTotalDesmame")) {
        // the forecasts of the coverings of that period or group, in the farrowing forecast's order
        const TFiltrosRelManejo previsao = j.LeFiltros(22);
        if (mesmoNome(area.componente, "ppDbTotalParto")) {
            const QString gestacao = DiasMinimosPrevisao(false, {}, ContextoGranja.DiasGestacao_R);
            TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(*q, {}, inicio, fim, {}, racaMatriz, racaReprodutor, gestacao, grupo,
                                                                    previsao.ciclo, false, true, previsao.ordem);
            TvdQuery totais(&cx);
            // Same filters as the call above, with only the first flag after the cycle changed to
            // true to get the totals. A filter added to one call must be added to the other, or
            // the totals will not match the rows.
            TmrSQLPrevisoesMatrizes::RetornaCoberturasPrevisaoParto(totais, {}, inicio, fim, {}, racaMatriz, racaReprodutor, gestacao, grupo,
                                                                    previsao.ciclo, true, true, previsao.ordem);
            j.AbreRelatorioHiperlink(std::move(q), QStringLiteral("mrPrevPartos2.rtm"), QStringLiteral("Previsão de Partos"),
                                     {QStringLiteral("ppAux")}, {ConjuntoDaConsulta(totais)});
        } else {
            TmrSQLPrevisoesMatrizes::RetornaPrevisaoDesmamesRealizados(*q, {}, inicio, fim, {}, racaMatriz, racaReprodutor,
                                                                       DiasMinimosPrevisao(false, {}, ContextoGranja.DiasLactacao_R), grupo, true,
                                                                       previsao.ordem);
            j.AbreRelatorioHiperlink(std::move(q), QStringLiteral("mrPrevDesmamesRealizado.rtm"), QStringLiteral("Previsão de Desmames"));
        }
        return;
    }
    // The argument order differs from the forecast calls: here the boar breed comes before the sow
    // breed, and the end date before the start date.
    TmrSQLMetasSemanais::RetornaMetasSemanais(*q, false, agrupamento, grupo, racaReprodutor, racaMatriz, fim, inicio);
    j.AbreRelatorioHiperlink(std::move(q), agrupamento == 1 ? QStringLiteral("mrMatrizesCobGrupo.rtm") : QStringLiteral("mrMatrizesCobSemana.rtm"),
                             QStringLiteral("Matrizes Cobertas"));
}

}  // namespace

// Receives every click on a printed link and picks the action by handler name; each branch
// returns, so only an unknown name reaches the message at the end. A new link needs its handlers
// registered in ConfiguraLinks and a branch here.
void TfmrRelManejo::AoClicarHiperlink(const TAreaClicavel& area) {
    ExecutaNoControle([&] {
        const QString& acao = area.acao;
        if (mesmoNome(acao, "LinkMatrizDrawCommandClick")) {
            // the card of the one sow, without the extras a linked card leaves out
            TCursorEspera espera;
            TvdConnection& cx = Base().Conexao();
            auto q = std::make_unique<TvdQuery>(&cx);
            // The key is the sow's `cdMatriz`, stored when the link was printed. All five
            // auxiliary pipelines of the card are then bound to empty data sets.
            TmrSQLFichaMatriz::GeraFichaMatriz(*q, QString::number(area.chave), false, false);
            TvdQuery empresa(&cx);
            empresa.SQL() = QStringList{QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = -1")};
            empresa.Open();
            const auto semEmpresa = ConjuntoDaConsulta(empresa);
            if (EventosRelatorio) EventosRelatorio->ZeraTentativas();
            AbreRelatorioHiperlink(std::move(q), QStringLiteral("mrFichaMatrizUnico.rtm"), QStringLiteral("Ficha da Matriz"),
                                   {QStringLiteral("ppAux"), QStringLiteral("ppAux2"), QStringLiteral("ppAux3"), QStringLiteral("ppAux4"),
                                    QStringLiteral("ppPrevisaoVacina")},
                                   {vazio(cx, "emrMatriz", "cdMatriz"), semEmpresa, vazio(cx, "emrMatriz", "cdMatriz"),
                                    vazio(cx, "emrInfoAdicional", "cdInfoAdicional"), vazio(cx, "emrMatriz", "cdMatriz")});
            return;
        }
        if (mesmoNome(acao, "LinkMirelGeralDrawCommandClick")) {
            // A key of 0 stands for a cell with nothing behind it, so the click is ignored without
            // a message.
            if (area.chave == 0) return;
            const int item = ItemImpresso > 0 ? ItemImpresso : ItemID();
            const TFiltrosRelManejo f = LeFiltros(item);
            // Only items 13 and 23 pass on supplier, cycle and breed, and only 23 the room; for
            // the others these filters go in as empty strings.
            const bool desempenhoMatrizes = item == 13 || item == 23;
            const QString grupo = f.cdGrupoCobertura.trimmed();
            // a closed-lot report over a list of lots: those lots, whatever their dates
            QDate inicio = f.inicio, fim = f.fim;
            QString lotes;
            // True for items 34, 44, 54 and 64: 44 gives 4 and 4, while 45 fails on the last digit
            // and 74 on the first. The choice by list is asked last, only for those items. Both
            // dates then become null, so the lot list alone limits the events.
            if (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 4 && SelecionaLotesPorLista(*this)) {
                inicio = fim = QDate();
                RetornaListaLotesGrupo(*this, lotes);
            }
            // the herd movement splits its purchases between gilts and sows as the general report does
            const bool geral = item == 73 || item == 77;
            // the general report lists the farms of its farm list; the condition is put back after
            TEscopoGranja granja;
            // The scope object must exist before the filter is applied, and it lives until the
            // branch returns, so the condition holds while the linked report is opened and
            // printed.
            if (item == 73 && ContextoGranja.Consolidado()) AplicaFiltroGranjasSelecionadas();
            ListaEventosDesempenho(std::make_unique<TvdQuery>(&Base().Conexao()), area.chave, geral, grupo, RetornaCruzamento(),
                                   desempenhoMatrizes ? f.cdFornecedor : QString(), desempenhoMatrizes ? f.ciclo.trimmed() : QString(),
                                   desempenhoMatrizes ? f.cdRaca : QString(), lotes, item == 23 ? f.cdSala : QString(), inicio, fim);
            return;
        }
        if (mesmoNome(acao, "ppDbTotalCoberturaDrawCommandClick")) {
            abrePerdasRetencao(*this, area);
            return;
        }
        if (mesmoNome(acao, "LinkCoberturasDrawCommandClick")) {
            abreTotalCobertas(*this, area);
            return;
        }
        if (mesmoNome(acao, "LinkCustoProducaoDrawCommandClick")) {
            TCursorEspera espera;
            // The period comes from the window's own cost dates rather than from the filters read
            // for other links.
            ListaItensCustoProducao(std::make_unique<TvdQuery>(&Base().Conexao()), area.chave, InicioCustoProducao, FimCustoProducao);
            return;
        }
        // a template's check box: the preview has already turned it over
        if (mesmoNome(acao, "myCheckBox1DrawCommandClick")) return;
        if (mesmoNome(acao, "LinkLoteDrawCommandClick")) {
            // the farm's fixed lots (hospital, declassified) carry no card
            if (area.chave >= 0) abreFichaLote(*this, area);
            return;
        }
        MensagemAtencao(MensagemFuncaoIndisponivel());
    });
}

// Turns a clicked Tag into a report. The context and the Tag select the list's template, title and
// access item; the filters are then applied to the query, and AbreRelatorioHiperlink prints it.
void TfmrRelManejo::ListaEventosDesempenho(std::unique_ptr<TvdQuery> query, int tag, bool geral, const QString& grupoCobertura,
                                           const QString& cruzamento, const QString& fornecedor, const QString& ciclo,
                                           const QString& racas, const QString& lotes, const QString& sala, const QDate& inicio,
                                           const QDate& fim) {
    const TFiltrosRelManejo f = LeFiltros(ItemImpresso > 0 ? ItemImpresso : ItemID());
    const int item = ItemImpresso > 0 ? ItemImpresso : ItemID();
    TContextoListaEventos c;
    c.geral = geral;
    // The hospital counts when its filter is visible and ticked, or when the hospital button
    // exists and is not hidden; either one is enough.
    c.hospital = (f.hospitalVisivel && f.considerarHospital) || (btHospital && !btHospital->isHidden());
    // Report type 0 is required in both cases. Item 73 also needs general option 1, while items
    // 34, 44, 54 and 64 need nothing more: item 44 with type 0 gives true, with type 1 false.
    c.lotesFechados = f.tipoRelatorio == 0 && ((item == 73 && f.opcaoMirelGeral == 1) || (item / 10 >= 3 && item / 10 <= 6 && item % 10 == 4));
    c.sps = ContextoGranja.flSPS;
    c.sistema = vdAplicacao.GetSistema();
    c.ultimaFaseLote = ContextoGranja.UltimaFaseLote();
    c.marra = ContextoGranja.Termo(1);
    c.reprodutor = ContextoGranja.Termo(3);
    const TListaEventosDesempenho l = ListaEventosPorTag(tag, c);
    TFiltrosListaEventos filtros;
    filtros.grupoCobertura = grupoCobertura;
    filtros.cruzamento = cruzamento;
    filtros.fornecedor = fornecedor;
    filtros.ciclo = ciclo;
    filtros.racas = racas;
    filtros.lotes = lotes;
    filtros.sala = sala;
    filtros.inicio = inicio;
    filtros.fim = fim;
    // When no query can be opened for this Tag the click ends here without a message, and the
    // query is freed with its owner.
    if (!AbreConsultaEventos(*query, l, filtros)) return;
    // The access item comes from the chosen list, so permission depends on the kind of event
    // opened, not on the report that was clicked.
    AbreRelatorioHiperlink(std::move(query), l.modelo, l.titulo, {}, {}, l.itemAcesso);
}
