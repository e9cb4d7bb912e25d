/*
 * Decides what the farm settings screen offers and does the database work behind it: the groups
 * and tree items, the rules for registration rows, and the reading and saving of identification,
 * production system and depreciation percentages. Item ids tie the parts together:
 * ItensArvoreInfoGranja hands them out, and the form lookups, guards, row colours and grid columns
 * switch on the same numbers, so an id has to change in all of them at once.
 * VerificaMudancaSistema tells whether the lots and percentages on file allow another production
 * system, and GravaSistemaProducao stores it and then updates the TGlobaisGranja the tree is built
 * from. The checks that return text use an empty text for "allowed".
 */
#include "registrations/InfoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/Integradora.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "registrations/CadVacina.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QSqlQuery>
#include <cmath>

namespace {

QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

// Turns the farm code into a number before it is joined to SQL, so the callers can insert it
// without quotes. Empty or non-numeric text throws EvdErro instead of becoming farm 0.
qint64 codigoEmpresa(const QString& cdEmpresa) {
    bool ok = false;
    const qint64 cd = cdEmpresa.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Granja inválida: \"%1\".").arg(cdEmpresa));
    return cd;
}

}  // namespace

// ---- groups and tree ----------------------------------------------------------------------------

QList<int> GruposInfoGranja(const TGlobaisGranja& g) {
    // The consolidated view spans farms, so the groups that belong to a single farm (its settings,
    // registrations and tasks) are left out.
    if (g.Consolidado()) return {GrupoInfoGranja::Metas, GrupoInfoGranja::ConfiguracoesSistema};
    return {GrupoInfoGranja::ConfiguracoesGranja, GrupoInfoGranja::Cadastros, GrupoInfoGranja::Metas, GrupoInfoGranja::Tarefas,
            GrupoInfoGranja::ConfiguracoesSistema};
}

QString CaptionGrupoInfoGranja(int grupo) {
    switch (grupo) {
    case GrupoInfoGranja::ConfiguracoesGranja: return QStringLiteral("CONFIGURAÇÕES DA GRANJA");
    case GrupoInfoGranja::Cadastros: return QStringLiteral("CADASTROS");
    case GrupoInfoGranja::Metas: return QStringLiteral("METAS");
    case GrupoInfoGranja::Tarefas: return QStringLiteral("TAREFAS DA GRANJA");
    case GrupoInfoGranja::ConfiguracoesSistema: return QStringLiteral("CONFIGURAÇÕES DO SISTEMA");
    default: return {};
    }
}

// Default for showing the Reprodução and Maternidade pages. U, D and C are the systems for which
// ConfiguraFasesSistema turns reproduction on; H and T have none.
bool PaginasManejoInfoGranja(const QString& flSPS) { return flSPS == QLatin1String("U") || flSPS == QLatin1String("D") || flSPS == QLatin1String("C"); }

// Builds the roots and items of one group from the farm's flags and the caller's conditions. An
// unknown group gives an empty list. The order of the appends is the order of the list returned.
QList<TRaizInfoGranja> ItensArvoreInfoGranja(int grupo, const TGlobaisGranja& g, const TCondicoesInfoGranja& c) {
    const QString& sps = g.flSPS;
    const auto um = [&](const char* s) { return sps == QLatin1String(s); };
    // The integrator's finance control: no row, or a row letting the user alter it.
    const bool financeiro = !c.financeiroPermiteAlteracao.has_value() || *c.financeiroPermiteAlteracao;
    // The invoice item replaces the finance items: it needs a control row that denies alteration,
    // while financeiro needs no row or one that permits it, so the two are never true together.
    // With no row at all, financeiro is true and notas false. One integrator is excepted and gets
    // neither.
    const bool notas = c.financeiroPermiteAlteracao.has_value() && !*c.financeiroPermiteAlteracao &&
                       g.nmIntegradora.toUpper() != Integradoras::Ulmbrook;
    QList<TRaizInfoGranja> r;
    // Appends a root and returns a reference to its item list. The next call appends to r and may
    // move its elements, so a reference must be filled before raiz is called again; the cases
    // below keep that order.
    auto raiz = [&r](const QString& caption) -> QList<TItemInfoGranja>& {
        r.append({caption, {}});
        return r.last().itens;
    };
    switch (grupo) {
    case GrupoInfoGranja::ConfiguracoesGranja: {
        auto& principais = raiz(QStringLiteral("Principais configurações"));
        principais << TItemInfoGranja{QStringLiteral("Identificação da Granja"), QStringLiteral("tabNomeGranja"), 1}
                   << TItemInfoGranja{QStringLiteral("Sistema de Produção"), QStringLiteral("tabSPS"), 2};
        // System H swaps the animal identification item for the hospital naming one on the same
        // page, and shows neither when flHospital is "N". Id 8 is also used by "Geral" under
        // tabManejo below, so within this group an item is told apart by page and id together.
        if (!um("H")) principais << TItemInfoGranja{QStringLiteral("Identificação dos Animais"), QStringLiteral("tabIDAnimais"), 8};
        else if (g.flHospital != QLatin1String("N"))
            principais << TItemInfoGranja{QStringLiteral("Nomenclatura de Hospital"), QStringLiteral("tabIDAnimais"), 8};
        auto& manejo = raiz(QStringLiteral("Manejo da Granja"));
        // A value set by the caller in paginasManejo wins; the production system decides only when
        // it is absent.
        if (c.paginasManejo.value_or(PaginasManejoInfoGranja(sps)))
            manejo << TItemInfoGranja{QStringLiteral("Reprodução"), QStringLiteral("tabManejo"), 3}
                   << TItemInfoGranja{QStringLiteral("Maternidade"), QStringLiteral("tabManejo"), 7};
        manejo << TItemInfoGranja{QStringLiteral("Geral"), QStringLiteral("tabManejo"), 8};
        auto& outras = raiz(QStringLiteral("Outras configurações"));
        outras << TItemInfoGranja{QStringLiteral("Índices Técnicos"), QStringLiteral("tabConfigIntervalos"), 5};
        if (financeiro) outras << TItemInfoGranja{QStringLiteral("Rateio Depreciação"), QStringLiteral("tabDepreciacao"), 6};
        break;
    }
    case GrupoInfoGranja::Cadastros: {
        auto& principais = raiz(QStringLiteral("Principais cadastros"));
        principais << TItemInfoGranja{QStringLiteral("Raça"), QStringLiteral("tabRaca"), 11};
        if (c.bancoAccess) principais << TItemInfoGranja{QStringLiteral("Ração"), QStringLiteral("tabRacao"), 12};
        // Rooms appear when the location mode is A, L or M, or for systems C, D, Q and U whatever
        // the mode. A farm of system H with mode "N" therefore has no Localização item, and with
        // mode "L" it has one.
        const QString& loc = g.flLocalizacao;
        if (loc == QLatin1String("A") || loc == QLatin1String("L") || loc == QLatin1String("M") || um("C") || um("D") || um("Q") ||
            um("U"))
            principais << TItemInfoGranja{QStringLiteral("Localização"), QStringLiteral("tabSala"), 13};
        if (!um("Q")) principais << TItemInfoGranja{QStringLiteral("Lote"), QStringLiteral("tabLote"), 14};
        principais << TItemInfoGranja{um("H") || um("T") ? QStringLiteral("Causa de Morte") : QStringLiteral("Causa"),
                                      QStringLiteral("tabCausa"), 15}
                   << TItemInfoGranja{QStringLiteral("Grupo de Cobertura"), QStringLiteral("tabGrupoCobertura"), 24}
                   << TItemInfoGranja{QStringLiteral("Vacina/Medicamento"), QStringLiteral("TabSheet1"), 16}
                   << TItemInfoGranja{QStringLiteral("Material"), QStringLiteral("tabMaterial"), 23}
                   << TItemInfoGranja{QStringLiteral("Funcionário"), QStringLiteral("tabFuncionario"), 17}
                   << TItemInfoGranja{QStringLiteral("Cliente/Fornecedor"), QStringLiteral("tabEntidade"), 18};
        auto& outros = raiz(QStringLiteral("Outros cadastros"));
        outros << TItemInfoGranja{QStringLiteral("Instalação/Equipamento"), QStringLiteral("tabInstalacoes"), 19};
        // Uses the same condition as "Rateio Depreciação" in the farm settings group, so both
        // finance items appear and disappear together.
        if (financeiro) outros << TItemInfoGranja{QStringLiteral("Receita/Despesa"), QStringLiteral("tabContas"), 20};
        if (!um("Q")) outros << TItemInfoGranja{QStringLiteral("Tabela de Crescimento"), QStringLiteral("tabGPD"), 51};
        if (notas) outros << TItemInfoGranja{QStringLiteral("Nota de Compra/Venda"), QStringLiteral("tabNotas"), 22};
        break;
    }
    case GrupoInfoGranja::Metas: {
        auto& metas = raiz(QStringLiteral("Metas"));
        // The table points at the flags inside g, so it reads their current values and a phase the
        // farm does not have is skipped. Captions are read as UTF-8 because of their accents.
        const struct {
            const QString* flag;
            const char *caption, *pagina;
            int id;
        } fases[] = {{&g.flReproducao, "Plantel Reprodutivo", "tabMetas_R", 31}, {&g.flMaternidade, "Maternidade", "tabMetas_M", 32},
                     {&g.flPreCreche, "Pré-Creche", "tabMetas_PC", 33},         {&g.flCreche, "Creche", "tabMetas_C", 34},
                     {&g.flRecria, "Recria", "tabMetas_RC", 35},                {&g.flTerminacao, "Terminação", "tabMetas_T", 36}};
        for (const auto& f : fases)
            if (g.Tem(*f.flag)) metas << TItemInfoGranja{QString::fromUtf8(f.caption), QString::fromLatin1(f.pagina), f.id};
        // Starts a second root; the metas reference must not be used after this call. The colours
        // item does not depend on the phases, so it is there even when the farm has no phase with
        // goals.
        raiz(QStringLiteral("Configurações")) << TItemInfoGranja{QStringLiteral("Cores"), QStringLiteral("tabCores"), 37};
        break;
    }
    case GrupoInfoGranja::Tarefas: {
        auto& tarefas = raiz(QStringLiteral("Tarefas da Granja"));
        const struct {
            const QString* flag;
            const char* caption;
        } fases[] = {{&g.flReproducao, "Reprodução"}, {&g.flMaternidade, "Maternidade"}, {&g.flPreCreche, "Pré-Creche"},
                     {&g.flCreche, "Creche"},         {&g.flRecria, "Recria"},           {&g.flTerminacao, "Terminação"}};
        // The id comes from the position in the table, not from the count of items shown, so a
        // phase keeps its id when others are missing: a farm with only Creche (position 3) gets
        // the single id 44. FormularioCadastroInfoGranja and ColunasListaInfoGranja rely on the
        // range 41 to 46.
        for (int i = 0; i < 6; ++i)
            if (g.Tem(*fases[i].flag)) tarefas << TItemInfoGranja{QString::fromUtf8(fases[i].caption), QStringLiteral("tabPlanilha"), 41 + i};
        break;
    }
    case GrupoInfoGranja::ConfiguracoesSistema:
        raiz(QStringLiteral("Configurações")) << TItemInfoGranja{QStringLiteral("Calendário"), QStringLiteral("tabCalendario"), 7}
                                              << TItemInfoGranja{QStringLiteral("Relatórios/Gráficos"), QStringLiteral("tabConfigRelGraf"), 4}
                                              << TItemInfoGranja{QStringLiteral("Formulários"), QStringLiteral("tabConfigFormulario"), 111};
        break;
    default: break;
    }
    return r;
}

// Three outcomes: no value when there is no row or the read fails, true when the row holds "S",
// false for anything else, a null column included. ItensArvoreInfoGranja treats no value like true
// for the finance items, so false must stay distinct from "no row".
std::optional<bool> LeControleFinanceiroIntegradora(TvdConnection& conexao) {
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT flPermiteAlteracaoUsuario FROM emrControleTelasIntegradora WHERE nmTela = ") +
                                      TextoSQL(QStringLiteral("fmrFinanceiro")));
        if (!q.next()) return std::nullopt;
        return q.value(0).toString().trimmed().toUpper() == QLatin1String("S");
    } catch (const std::exception& e) {
        // An unreadable control counts as none: the items stay.
        GravaLogSQL(QStringLiteral("LeControleFinanceiroIntegradora: ") + MensagemDaExcecao(e));
        return std::nullopt;
    }
}

// ---- registration lists ------------------------------------------------------------------------

QString FormListagemInfoGranja(int id) {
    // Only these registrations have a listing form; for the others the empty name tells the caller
    // there is none.
    switch (id) {
    case 14: return QStringLiteral("fmrFiltroRelLotes");
    case 15: return QStringLiteral("fmrFiltroRelCausasOcorrencia");
    case 16: return QStringLiteral("fmrFiltroRelVacina");
    case 18: return QStringLiteral("fvdFiltroRelEntidade");
    default: return {};
    }
}

// Gives the form name for an item id. The six task items share one form, so they are matched as
// the range 41 to 46 in the default branch; an id without a form gives an empty name.
QString FormularioCadastroInfoGranja(int id) {
    switch (id) {
    case 11: return QStringLiteral("fmrCadRacaIAE");
    case 12: return QStringLiteral("fmrCadRacaoIAE");
    case 13: return QStringLiteral("fmrCadSalaIAE");
    case 14: return QStringLiteral("fmrCadLoteIAE");
    case 15: return QStringLiteral("fmrCadCausaIAE");
    case 16: return QStringLiteral("fmrCadVacinaIAE");
    case 17: return QStringLiteral("fmrCadFuncionarioIAE");
    case 18: return QStringLiteral("fmrCadEntidadeIAE");
    case 19: return QStringLiteral("fmrCadInstalacaoIAE");
    case 20: return QStringLiteral("fmrCadContaFinanceiraIAE");
    case 22: return QStringLiteral("fmrCadNotaSemFinanceiroIAE");
    case 23: return QStringLiteral("fmrCadMaterialIAE");
    case 24: return QStringLiteral("fmrCadGrupoCoberturaIAE");
    case 51: return QStringLiteral("fmrCadTabelaCrescimentoIAE");
    default: return id >= 41 && id <= 46 ? QStringLiteral("fmrCadPlanilhaTrabalhoIAE") : QString();
    }
}

namespace {
const QString kMsgAlterarPredefinido = QStringLiteral(
    "Você não pode alterar o registro selecionado.\r\rOs dados pré-definidos no Mirel não podem ser alterados/excluídos.");
const QString kMsgExcluirPredefinido = QStringLiteral(
    "Você não pode excluir o registro selecionado.\r\rOs dados pré-definidos no Mirel não podem ser alterados/excluídos.");
const QString kMsgCausa = QStringLiteral(
    "Você não pode alterar/excluir a causa \"%p\".\r\rAs causas pré-definidas no Mirel não podem ser alteradas/excluídas.");
const QString kMsgGrupoConta = QStringLiteral(
    "Você só pode alterar/excluir as contas financeiras.\r\rOs grupos de contas (registros em azul) não podem ser alterados/excluídos.");
const QString kMsgReceitaFixa = QStringLiteral("A receita \"%p\" é fixa e não pode ser alterada / excluída.");
const QString kMsgDespesaFixa = QStringLiteral("A despesa \"%p\" é fixa e não pode ser alterada / excluída.");
const QString kMsgEntidadeFixa = QStringLiteral("O cliente/fornecedor \"%p\" é fixo e não pode ser alterado / excluído.");

// Translates before filling in the name, because the lookup needs the template with its "%p" still
// in place; a message that already held the name would not match a translation.
QString comNome(const QString& modelo, const QString& nome) { return Traduz(modelo).replace(QStringLiteral("%p"), nome.trimmed()); }
// Text that is not a number gives 0, which lies inside the predefined ranges tested below. A cause
// row without a readable code is thus treated as predefined, not as the user's own.
qint64 codigoLinha(const TLinhaCadastroInfoGranja& l) { return l.codigo.trimmed().toLongLong(); }
bool integradora(const TLinhaCadastroInfoGranja& l) { return l.flIntegradora.trimmed().toUpper() == QLatin1String("S"); }
// Type "E" picks the revenue message; any other type counts as an expense.
QString contaFixa(const TLinhaCadastroInfoGranja& l) {
    return comNome(l.tipo.trimmed() == QLatin1String("E") ? kMsgReceitaFixa : kMsgDespesaFixa, l.nome);
}
}  // namespace

// Tells what may be altered in the selected row. A filled mensagem refuses the change;
// nomeCausaBloqueado and contaEditavel instead let the form open with part of it restricted.
TGuardaCadastro GuardaAlteracaoInfoGranja(const TLinhaCadastroInfoGranja& l) {
    TGuardaCadastro r;
    // Rows supplied by the integrator are refused here except for ids 12, 16 and 20. Accounts (20)
    // have their own handling of the integrator flag further down, through contaEditavel.
    if (l.id != 12 && l.id != 16 && l.id != 20 && integradora(l)) {
        r.mensagem = Traduz(kMsgAlterarPredefinido);
        return r;
    }
    switch (l.id) {
    case 15: {
        // Causes fall into three bands: 1 and 2 cannot be altered at all, the rest up to 42 keep
        // their name locked, and from 43 on they are the user's own. Cause 2 gives a message,
        // cause 42 gives nomeCausaBloqueado true and cause 43 gives it false.
        const qint64 cd = codigoLinha(l);
        if (cd == 1 || cd == 2) r.mensagem = comNome(kMsgCausa, l.nome);
        else r.nomeCausaBloqueado = cd <= 42;
        break;
    }
    case 20: {
        // Only rows at the third indentation level that carry a code are accounts; the levels
        // above are groups. This test also ensures that codigoLinha below never sees an empty
        // code.
        if (l.identacao != 3 || l.codigo.trimmed().isEmpty()) {
            r.mensagem = Traduz(kMsgGrupoConta);
            break;
        }
        // Accounts above 15 are editable unless they come from the integrator. Accounts 14 and 15
        // are not refused but are marked as not editable, and the remaining ones up to 13 get the
        // fixed revenue or expense message.
        const qint64 cd = codigoLinha(l);
        if (cd > 15) r.contaEditavel = !integradora(l);
        else if (cd == 14 || cd == 15) r.contaEditavel = false;
        else r.mensagem = contaFixa(l);
        break;
    }
    case 18:
        // A filled cdProcedencia marks a client or supplier as fixed; the same mark blocks
        // deletion and sets the predefined colour in the grid.
        if (!l.cdProcedencia.trimmed().isEmpty()) r.mensagem = comNome(kMsgEntidadeFixa, l.nome);
        break;
    default: break;
    }
    return r;
}

// Stricter than GuardaAlteracaoInfoGranja: the integrator test has no exceptions, so rows of ids
// 12, 16 and 20 are refused too. Causes 3 to 42 and accounts 14 and 15, which alteration lets
// through with limits, cannot be deleted. An empty result allows the deletion.
QString GuardaExclusaoInfoGranja(const TLinhaCadastroInfoGranja& l) {
    if (integradora(l)) return Traduz(kMsgExcluirPredefinido);
    switch (l.id) {
    case 15:
        if (codigoLinha(l) <= 42) return comNome(kMsgCausa, l.nome);
        break;
    case 20:
        if (l.identacao != 3 || l.codigo.trimmed().isEmpty()) return Traduz(kMsgGrupoConta);
        if (codigoLinha(l) <= 15) return contaFixa(l);
        break;
    case 18:
        if (!l.cdProcedencia.trimmed().isEmpty()) return comNome(kMsgEntidadeFixa, l.nome);
        break;
    default: break;
    }
    return {};
}

// Chooses the colour of a grid row; a row that matches no rule keeps the defaults of
// TCorLinhaCadastro. Without an integrator configuration, "predefined" is judged by code range or
// origin; with one, mostly by the row's own integrator flag.
TCorLinhaCadastro CorLinhaInfoGranja(const TLinhaCadastroInfoGranja& l, const QString& flSituacao, bool temConfigIntegradora) {
    TCorLinhaCadastro r;
    const bool comIntegradora = l.id == 16 || l.id == 12 || l.id == 23 || l.id == 11 || l.id == 15 || l.id == 18;
    // Accounts are settled here and return early, so neither the inactive colour nor the
    // integrator flag affects them. A row without a code is a group, bold only at the first level.
    if (l.id == 20) {
        if (l.codigo.trimmed().isEmpty()) {
            r.cor = kCorGrupoConta;
            r.negrito = l.identacao == 1;
        } else if (!temConfigIntegradora && codigoLinha(l) <= 15) {
            r.cor = kCorPreDefinido;
        }
        return r;
    }
    // The order sets the priority: integrator row, then inactive, then predefined. Without an
    // integrator configuration, an inactive cause 10 shows as inactive although its code is within
    // 42; the same cause when active shows as predefined.
    if (comIntegradora && temConfigIntegradora && integradora(l)) r.cor = kCorPreDefinido;
    else if ((comIntegradora || l.id == 17) && flSituacao.trimmed().toUpper() == QLatin1String("I")) r.cor = kCorInativo;
    else if (!temConfigIntegradora && l.id == 15 && !l.codigo.trimmed().isEmpty() && codigoLinha(l) <= 42) r.cor = kCorPreDefinido;
    else if (!temConfigIntegradora && l.id == 18 && !l.cdProcedencia.trimmed().isEmpty()) r.cor = kCorPreDefinido;
    return r;
}

bool GradeSoTeclaExcluir(int id) { return id == 11 || id == 15 || id == 18 || id == 20 || id == 22 || id == 23; }

// ---- identification -----------------------------------------------------------------------------

TIdentificacaoGranja LeIdentificacaoGranja(TvdConnection& conexao, const QString& cdEmpresa) {
    // A farm that is not found returns this untouched structure rather than an error.
    TIdentificacaoGranja d;
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrEmpresa WHERE cdEmpresa = ") + QString::number(codigoEmpresa(cdEmpresa)));
    if (!q.next()) return d;
    const auto t = [&](const char* c) { return q.value(QLatin1String(c)).toString().trimmed(); };
    d.nmEmpresa = t("nmEmpresa");
    d.nmProprietario = t("nmProprietario");
    d.nmResponsavelTecnico = t("nmResponsavelTecnico");
    d.nmCRMV = t("nmCRMV");
    d.nmOrgaoEstadual = t("nmOrgaoEstadual");
    d.nmGeoreferenciamento = t("nmGeoreferenciamento");
    if (!q.value(QStringLiteral("cdMunicipio")).isNull()) d.cdMunicipio = t("cdMunicipio");
    // Keeps the choice within 0 to 3; null or non-numeric text reads as 0, and a stored 7 would
    // read as 3.
    d.flResponsavelBoletim = qBound(0, t("flResponsavelBoletim").toInt(), 3);
    // The other person's name belongs only to choice 3. GravaIdentificacaoGranja stores it under
    // the same condition, so reading and saving agree.
    if (d.flResponsavelBoletim == 3) d.nmResponsavelTecnicoOutro = t("nmResponsavelTecnicoOutro");
    return d;
}

// Saves the identification and renames the farm's access items in one transaction, so that the two
// names change together. The blank name and the invalid farm code are rejected before the
// transaction opens.
void GravaIdentificacaoGranja(TvdConnection& conexao, const QString& cdEmpresa, const TIdentificacaoGranja& d) {
    const QString nome = d.nmEmpresa.trimmed();
    if (nome.isEmpty()) throw EvdErro(Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), kNomeGranjaCampo));
    const qint64 cd = codigoEmpresa(cdEmpresa);
    const int responsavel = qBound(0, d.flResponsavelBoletim, 3);
    TEscopoTransacao escopo(conexao);
    TvdQuery q(&conexao);
    // An empty municipality is written as NULL, not as an empty code. The other person's name is
    // emptied unless the choice is 3, so a name left from an earlier choice does not stay in the
    // row.
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                          {{QStringLiteral("nmEmpresa"), TextoSQL(nome)},
                           {QStringLiteral("nmProprietario"), TextoSQL(d.nmProprietario)},
                           {QStringLiteral("nmResponsavelTecnico"), TextoSQL(d.nmResponsavelTecnico)},
                           {QStringLiteral("nmCRMV"), TextoSQL(d.nmCRMV)},
                           {QStringLiteral("nmOrgaoEstadual"), TextoSQL(d.nmOrgaoEstadual)},
                           {QStringLiteral("nmGeoreferenciamento"), TextoSQL(d.nmGeoreferenciamento)},
                           {QStringLiteral("cdMunicipio"), d.cdMunicipio.trimmed().isEmpty() ? QStringLiteral("NULL")
                                                                                               : TmrCustomSQL::CodigoSQL(d.cdMunicipio)},
                           {QStringLiteral("flResponsavelBoletim"), QString::number(responsavel)},
                           {QStringLiteral("nmResponsavelTecnicoOutro"), TextoSQL(responsavel == 3 ? d.nmResponsavelTecnicoOutro : QString())}},
                          {{QStringLiteral("cdEmpresa"), QString::number(cd)}});
    // The farm's access items carry its name.
    conexao.ExecutaComando(QStringLiteral("UPDATE evdItemAcesso SET deItemAcesso = ") + TextoSQL(nome) +
                               QStringLiteral(" WHERE nmItemAcesso = ") + TextoSQL(QString::number(cd)) +
                               QStringLiteral(" AND cdItemAcesso >= 2001"),
                           QStringLiteral("GravaIdentificacaoGranja"));
    escopo.Commit();
}

// ---- production system ---------------------------------------------------------------------------

int FaseLoteDoSistema(int fase) { return fase == fsReproducao ? 2 : fase + 2; }
// Both functions turn a position in the system's phase list into a phase number and differ only
// for reproduction: its lots are looked up under 2, its percentages under 0. The other phases add
// 2 in both, so position 3 becomes 5.
int FaseRateioDoSistema(int fase) { return fase == fsReproducao ? 0 : fase + 2; }

// Starting state of the five phases for a production system, in the order given below; callers
// index the result with the fs constants. An unknown system returns default pairs.
std::array<TEstadoFase, kFasesSistema> ConfiguraFasesSistema(const QString& flSPS) {
    using E = TEstadoFase;
    // reproduction, pre-nursery, nursery, rearing, finishing
    if (flSPS == QLatin1String("U")) return {E{true, true}, E{true, false}, E{true, true}, E{false, false}, E{false, false}};
    if (flSPS == QLatin1String("D")) return {E{true, true}, E{false, false}, E{false, false}, E{false, false}, E{false, false}};
    if (flSPS == QLatin1String("C")) return {E{true, true}, E{true, false}, E{true, true}, E{true, false}, E{true, true}};
    if (flSPS == QLatin1String("H")) return {E{false, false}, E{false, false}, E{true, true}, E{false, false}, E{false, false}};
    if (flSPS == QLatin1String("T")) return {E{false, false}, E{false, false}, E{true, false}, E{true, false}, E{true, true}};
    return {};
}

// Tells whether moving to flSPS abandons a phase. The numbers are positions in kSistemasProducao,
// so reordering that list changes the answers here. A system that is not in the list has position
// -1, which matches nothing, so no phase counts as left.
bool FaseDeixadaNoSistema(const QString& flSPS, int fase) {
    const int i = kSistemasProducao.indexOf(flSPS);
    switch (fase) {
    case fsReproducao: return i == 3 || i == 4;
    case fsPreCreche: return i == 1 || i == 3 || i == 4;
    case fsCreche: return i == 1 || i == 4;
    case fsRecria:
    case fsTerminacao: return i == 0 || i == 1 || i == 3;
    default: return false;
    }
}

// Adapts the location mode to a new system. For D, "A" and "M" become "M" and the rest "N"; for H
// and T, "M" and "N" become "N" and the rest, an empty mode included, "L". Other systems keep the
// current mode.
QString LocalizacaoDoSistema(const QString& flSPS, const QString& atual) {
    const bool mOuN = atual == QLatin1String("M") || atual == QLatin1String("N");
    if (flSPS == QLatin1String("D"))
        return atual == QLatin1String("A") || atual == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("N");
    if (flSPS == QLatin1String("H") || flSPS == QLatin1String("T")) return mOuN ? QStringLiteral("N") : QStringLiteral("L");
    return atual;
}

// True when no lot with a code of 0 or more is in the phase by either of its two situation
// columns. One row is enough to answer, hence FIRST 1. The phase is compared as text, as
// GravaSistemaProducao writes it.
bool FaseSemLotes(TvdConnection& conexao, const QString& cdEmpresa, int fase) {
    const QString f = TextoSQL(QString::number(fase));
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT FIRST 1 cdLote FROM emrLote WHERE cdEmpresa = ") +
                                  QString::number(codigoEmpresa(cdEmpresa)) + QStringLiteral(" AND cdLote >= 0 AND (flSituacao = ") + f +
                                  QStringLiteral(" OR flSituacao2 = ") + f + QLatin1Char(')'));
    return !q.next();
}

bool FaseComRateio(TvdConnection& conexao, int fase) {
    TvdQuery q(&conexao);
    return mrSQLFirebird.RetornaRateioContasGranja(q, fase);
}

namespace {
QString nomeFase(int fase) { return RetornaNomeFase(fase); }
QString comFase(const QString& modelo, const QString& nome) { return Traduz(modelo).replace(QStringLiteral("%p"), nome); }
}  // namespace

// Returns the first reason against the change, or an empty text. It only reads, and
// GravaSistemaProducao does not repeat these tests, so a caller has to run this before saving a
// change of system.
QString VerificaMudancaSistema(TvdConnection& conexao, const QString& cdEmpresa, const QString& anterior, const QString& novo) {
    // Leaving D has a test of its own, made before the loop: lots in phase 2 stop the change even
    // when the new system keeps reproduction, a case the loop would skip.
    if (anterior == QLatin1String("D") && novo != QLatin1String("D") && !FaseSemLotes(conexao, cdEmpresa, 2))
        return comFase(kMsgSistemaComAnimais, nomeFase(2));
    for (int f = 0; f < kFasesSistema; ++f) {
        if (!FaseDeixadaNoSistema(novo, f)) continue;
        const int faseLote = FaseLoteDoSistema(f);
        // Reproduction's lots are searched under phase 2, but the message names phase 1; the other
        // phases use the same number for both.
        const QString nomeLote = f == fsReproducao ? nomeFase(1) : nomeFase(faseLote);
        if (!FaseSemLotes(conexao, cdEmpresa, faseLote)) return comFase(kMsgFaseComLotes, nomeLote);
        // Percentages are tested only once the phase is known to have no lots, so the user is told
        // about the lots first.
        if (FaseComRateio(conexao, FaseRateioDoSistema(f)))
            return comFase(kMsgFaseComRateio, f == fsReproducao ? Traduz(QStringLiteral("Reprodução")) : nomeFase(faseLote));
    }
    return {};
}

// Systems U and C need at least one of pre-nursery and nursery; having both is accepted. The other
// systems are checked only for being in the list.
QString ValidaSistemaProducao(const QString& flSPS, bool preCreche, bool creche) {
    if (flSPS.isEmpty() || !kSistemasProducao.contains(flSPS)) return Traduz(kMsgSemSistema);
    if ((flSPS == QLatin1String("U") || flSPS == QLatin1String("C")) && !preCreche && !creche)
        return comFase(kMsgCampoSelecionado, Traduz(kCampoFaseDesmame));
    return {};
}

// Writes the system and everything derived from it in one transaction, then copies the result to
// the globals. sistemaMudou tells a real change of system from a save that only switches phases;
// the resets guarded by it are skipped in the second case.
void GravaSistemaProducao(TvdConnection& conexao, TGlobaisGranja& g, const TSistemaProducao& s, bool sistemaMudou) {
    // Refuses an invalid choice before the transaction opens, with the same text the validation
    // gives the screen.
    if (ValidaSistemaProducao(s.flSPS, s.fases[fsPreCreche], s.fases[fsCreche]).size())
        throw EvdErro(ValidaSistemaProducao(s.flSPS, s.fases[fsPreCreche], s.fases[fsCreche]));
    const QString empresa = g.cdEmpresa;
    const qint64 cd = codigoEmpresa(empresa);
    const QString chave = QString::number(cd);
    TEscopoTransacao escopo(conexao, QStringLiteral("GravaSistemaProducao"));
    TvdQuery q(&conexao);
    // The phase hospital lots carry their phase while the phase exists.
    for (int f = 0; f < kFasesSistema; ++f) {
        // The hospital lot is found by farm and phase number, so it can be updated even while the
        // phase is off; its situation is then "0", and it takes the phase number again when the
        // phase returns.
        const int fase = FaseLoteDoSistema(f);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"),
                              {{QStringLiteral("flSituacao"), TextoSQL(s.fases[f] ? QString::number(fase) : QStringLiteral("0"))}},
                              {{QStringLiteral("cdEmpresa"), chave}, {QStringLiteral("cdLote"), QString::number(LoteHospitalDaFase(cd, fase))}});
    }
    // The system has no separate entry for farrowing: both database flags follow reproduction,
    // here and in the globals below.
    const QString reproducao = sn(s.fases[fsReproducao]);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                          {{QStringLiteral("flSPS"), TextoSQL(s.flSPS)},
                           {QStringLiteral("flReproducao"), TextoSQL(reproducao)},
                           {QStringLiteral("flMaternidade"), TextoSQL(reproducao)},
                           {QStringLiteral("flPreCreche"), TextoSQL(sn(s.fases[fsPreCreche]))},
                           {QStringLiteral("flCreche"), TextoSQL(sn(s.fases[fsCreche]))},
                           {QStringLiteral("flRecria"), TextoSQL(sn(s.fases[fsRecria]))},
                           {QStringLiteral("flTerminacao"), TextoSQL(sn(s.fases[fsTerminacao]))}},
                          {{QStringLiteral("cdEmpresa"), chave}});
    // Percentages made for the old phases do not fit the new system, so the farm's row for account
    // -1 is replaced by the default one. The deletion has to come first so that the old row does
    // not remain beside the new.
    if (sistemaMudou) {
        vdCustomSQL.SQLDelete(q, QStringLiteral("emrContaRateioFase"), {{QStringLiteral("cdConta"), QStringLiteral("-1")}, {QStringLiteral("cdEmpresa"), chave}});
        mrSQLFirebird.InsereRateioPadraoFases(q, chave);
    }
    // The lot of declassified animals gets the same value in both situation columns: "7" for
    // systems U and D, "0" for the others.
    const bool desclassifica = s.flSPS == QLatin1String("U") || s.flSPS == QLatin1String("D");
    const QString situacao = TextoSQL(desclassifica ? QStringLiteral("7") : QStringLiteral("0"));
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), situacao}, {QStringLiteral("flSituacao2"), situacao}},
                          {{QStringLiteral("cdEmpresa"), chave}, {QStringLiteral("cdLote"), QString::number(LoteDesclassificadosDaGranja(cd))}});
    if (sistemaMudou) mrSQLFirebird.ExcluiAcessoGranja(q, chave);
    escopo.Commit();
    // The globals change only after the commit. If a statement above throws, they still describe
    // the system that was in use, and the tree built from them does too.
    g.flSPS = s.flSPS;
    g.flReproducao = g.flMaternidade = reproducao;
    g.flPreCreche = sn(s.fases[fsPreCreche]);
    g.flCreche = sn(s.fases[fsCreche]);
    g.flRecria = sn(s.fases[fsRecria]);
    g.flTerminacao = sn(s.fases[fsTerminacao]);
}

// ---- depreciation apportionment ---------------------------------------------------------------

namespace {
// The position in this table links a percentage to its column in both the reading and the saving,
// so it must keep the order of the lines in LinhasRateioVisiveis.
const char* const kColunasRateio[kLinhasRateio] = {"rateioReproducao", "rateioMaternidade", "rateioPreCreche",
                                                    "rateioCreche",     "rateioRecria",      "rateioTerminacao"};
}

// Spreads the system's phases over the percentage lines: reproduction fills the first two,
// reproduction and farrowing, because the system holds a single switch for them.
std::array<bool, kLinhasRateio> LinhasRateioVisiveis(const std::array<bool, kFasesSistema>& f) {
    return {f[fsReproducao], f[fsReproducao], f[fsPreCreche], f[fsCreche], f[fsRecria], f[fsTerminacao]};
}

// Rounds the sum to two decimals so that binary fractions left by the addition do not disturb the
// comparison with 100.
double TotalRateio(const TRateioDepreciacao& r) {
    double t = 0;
    for (double v : r) t += v;
    return Arredonda(2, t);
}

// Accepts nothing apportioned (0) or everything (100). The margin is under half a cent: three
// lines of 33.33 total 99.99 and are refused, while 33.33, 33.33 and 33.34 pass.
bool TotalRateioValido(double total) { return std::abs(total) < 0.005 || std::abs(total - 100) < 0.005; }

// Reads the farm's percentages from its row for account -1, the one GravaSistemaProducao resets. A
// missing row or a null column gives zeros, which TotalRateioValido accepts.
TRateioDepreciacao LeRateioDepreciacao(TvdConnection& conexao, const QString& cdEmpresa) {
    TRateioDepreciacao r{};
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM emrContaRateioFase WHERE cdConta = -1 AND cdEmpresa = ") +
                                  QString::number(codigoEmpresa(cdEmpresa)));
    if (q.next())
        for (int i = 0; i < kLinhasRateio; ++i) r[i] = q.value(QLatin1String(kColunasRateio[i])).toDouble();
    return r;
}

// Returns false, with nothing written, when the total is neither 0 nor 100; the caller has to tell
// the user. Database failures are not turned into false.
bool GravaRateioDepreciacao(TvdConnection& conexao, const QString& cdEmpresa, const TRateioDepreciacao& r) {
    if (!TotalRateioValido(TotalRateio(r))) return false;
    TCamposSQL valores;
    for (int i = 0; i < kLinhasRateio; ++i)
        valores.append({QString::fromLatin1(kColunasRateio[i]), r[i] > 0 ? NumeroSQL(r[i], 2) : QStringLiteral("0")});
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrContaRateioFase"), valores,
                          {{QStringLiteral("cdEmpresa"), QString::number(codigoEmpresa(cdEmpresa))}, {QStringLiteral("cdConta"), QStringLiteral("-1")}});
    return true;
}

// ---- form margins ------------------------------------------------------------------------------

double AjustaMargem(double valor, bool sobe) { return std::max(0.0, Arredonda(2, valor + (sobe ? 0.05 : -0.05))); }

// Describes the grid columns of a registration list as field name, translated caption and width.
// An id without a list here, such as 22, gives no columns.
QList<TColunaLista> ColunasListaInfoGranja(int id, const QString& flSPS, const QString& flLocalizacao) {
    const auto t = [](const char* texto) { return Traduz(QString::fromUtf8(texto)); };
    switch (id) {
    case 11: return {{"cdRaca", t("Código"), 70}, {"nmRaca", t("Raça"), 300}};
    case 12:
        return {{"cdRacao", t("Código"), 70}, {"nmRacao", t("Ração"), 220}, {"nmGrupoRacao", t("Grupo"), 140},
                {"Fases", t("Fases"), 160}, {"Tipo", t("Tipo"), 150}, {"Situacao", t("Situação"), 80}};
    case 13: {
        QList<TColunaLista> c{{"Codigo", t("Número"), 70}, {"Nome", t("Sala"), 220}, {"Fase", t("Fase"), 160}};
        // The pens column makes sense only for location modes "A" and "M", the same two that
        // LocalizacaoDoSistema turns into "M" for system D.
        const QString l = flLocalizacao.trimmed();
        if (l == QLatin1String("A") || l == QLatin1String("M")) c.append({"nuBaias", t("Baias"), 70});
        return c;
    }
    case 14: {
        QList<TColunaLista> c{{"nmLote", t("Lote"), 160}, {"nmSituacao", t("Situação"), 160},
                              {"dtMediaNascimento", t("Data média de nascimento"), 170}};
        if (flSPS.trimmed() == QLatin1String("T")) c.append({"nmEntidade", t("Parceiro"), 200});
        return c;
    }
    case 15:
        return {{"cdCausa", t("Código"), 70}, {"nmCausa", t("Causa"), 240}, {"Animais", t("Animais"), 220},
                {"Ocorrencias", t("Ocorrências"), 220}};
    // The vaccine registration defines its own columns, so they are changed there.
    case 16: return ColunasListaVacinas();
    case 17:
        return {{"cdFuncionario", t("Código"), 70}, {"nmFuncionario", t("Nome"), 220}, {"Fases", t("Fases"), 200},
                {"hrTrabalhoDiaF", t("Horas por dia"), 100}, {"Ativo", t("Ativo"), 60}};
    case 18:
        return {{"cdEntidade", t("Código"), 70},       {"nmEntidade", t("Nome"), 220}, {"nmFantasia", t("Nome fantasia"), 160},
                {"nmMunicipio", t("Município"), 150}, {"Sigla", t("UF"), 40},        {"FoneComercial", t("Telefone"), 110}};
    case 19:
        return {{"nmInstalacao", t("Instalação"), 200}, {"Tipo", t("Tipo"), 100}, {"Quantidade", t("Quantidade"), 80},
                {"Instalacao", t("Valor"), 100},        {"TempoVidaUtil", t("Vida útil"), 80}, {"dtInicio", t("Início"), 90}};
    case 20: return {{"Nome", t("Conta"), 0}};
    case 23:
        return {{"cdMaterial", t("Código"), 70}, {"nmMaterial", t("Material"), 220}, {"nmConta", t("Conta"), 160}, {"Fases", t("Fases"), 200}};
    case 24: return {{"nmGrupoCobertura", t("Grupo de cobertura"), 220}, {"Obs", t("Observação"), 300}};
    case 51:
        return {{"Semana", t("Semana"), 70}, {"Dias", t("Idade"), 70}, {"Peso", t("Peso"), 80}, {"GPD", t("GPD"), 80},
                {"Consumo", t("Consumo"), 80}};
    default:
        // The task items share one set of columns, as they share one form; the range must stay
        // equal to the ids given out by ItensArvoreInfoGranja.
        if (id >= 41 && id <= 46)
            return {{"nmFase", t("Fase"), 150}, {"Tarefa", t("Tarefa"), 300}, {"Inicio", t("Início"), 60}, {"Fim", t("Fim"), 60},
                    {"Quantidade", t("Quantidade"), 80}, {"Unidade", t("Unidade"), 80}};
        return {};
    }
}
