// A farm removed whole, and the farm's items of the access-rights tables kept in step with it.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/util/Sistemas.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/GatilhosBanco.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/PausaTeste.h"

#include <QSet>
#include <exception>

namespace {
// The persistent user tables, in name order, and those of them that have cdEmpresa: read
// from the metadata, no table opened.
QStringList tabelasUsuario(TvdQuery& query) {
    // The caller's query object is reused here, so any statement or open result it held is lost.
    // The text is cleared before the new lines are appended, otherwise they would be added to the
    // old statement.
    query.Close();
    query.SQL().clear();
    // COALESCE counts a null flag or type as 0, an ordinary user table. Views, external tables and
    // global temporary tables are left out, so the sweep in ExcluiDadosGranja cannot reach them.
    query.SQL() << QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS")
                << QStringLiteral("WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")
                << QStringLiteral("  AND COALESCE(RDB$RELATION_TYPE, 0) = 0")
                << QStringLiteral("ORDER BY RDB$RELATION_NAME");
    query.Open();
    QStringList r;
    // The names are copied out and the query closed, because the same query object runs the
    // deletes while the caller walks this list.
    for (query.First(); !query.Eof(); query.Next()) r << query.Fields(0).AsString().trimmed();
    query.Close();
    return r;
}

// The tables that have the column (its name in upper case).
QSet<QString> tabelasComColuna(TvdQuery& query, const char* coluna) {
    query.Close();
    query.SQL().clear();
    // Names in RDB$ tables are padded with blanks, hence the TRIM on both sides. Views and
    // temporary tables are not filtered out, which does no harm: the set is only probed with names
    // of known tables.
    query.SQL() << QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_FIELDS")
                << QStringLiteral("WHERE TRIM(RDB$FIELD_NAME) = ") + TextoSQL(QLatin1String(coluna));
    query.Open();
    QSet<QString> r;
    // Names are stored in upper case, so every lookup has to apply toUpper to its table name
    // first.
    for (query.First(); !query.Eof(); query.Next()) r.insert(query.Fields(0).AsString().trimmed().toUpper());
    query.Close();
    return r;
}

// Thrown by passo when the progress reports a cancel, and caught inside ExcluiDadosGranja, which
// turns it into EAbortSilencioso.
struct TCancelado {};

// The system of the session; before a login (the first farm of a new database) the program's.
QString sistemaAtual() {
    const QString s = vdAplicacao.GetSistema().trimmed();
    return TmrCustomSQL::CodigoSQL(s.isEmpty() ? QString::number(TFabricaSistema::GetSistemaExecutavel()->GetCodigo()) : s);
}
}  // namespace

// Removes the farm in one transaction: an explicit list of deletes in dependency order, then a
// sweep of the other tables with cdEmpresa, and the emrEmpresa row last. Cancel and failure both
// leave the transaction scope before Commit and reach the caller as exceptions.
void TmrCustomSQL::ExcluiDadosGranja(TvdQuery& query, const TProgressoDados& progresso, int posicaoInicial,
                                     const QString& cdEmpresa) {
    TvdConnection* conexao = query.Connection();
    if (!conexao) throw EvdErro(QStringLiteral("A consulta não tem conexão com o banco de dados."));
    const QString x = CodigoSQL(cdEmpresa);
    // The metadata is read before the transaction starts, as the number of tables is needed for
    // the progress total and the query is busy with deletes afterwards.
    const QStringList tabelas = tabelasUsuario(query);
    const QSet<QString> comEmpresa = tabelasComColuna(query, "CDEMPRESA");
    const QSet<QString> comOrigem = tabelasComColuna(query, "CDORIGEMLANCAMENTO");
    // The sweep takes one step per table, skipped ones included, and the 10 makes room for the
    // nine steps before it. With 120 tables the total is 130. A new passo call in the fixed part
    // should be weighed against this number.
    progresso.Inicia(int(tabelas.size()) + 10, posicaoInicial);

    // A cancel takes effect only between statements, where passo is called; a running delete is
    // not interrupted by it.
    auto passo = [&] {
        if (!progresso.Avanca()) throw TCancelado{};
        PontoPausaTeste("exclusao-granja-passo");
    };
    auto exclui = [&](const QString& tabela) { SQLDelete(query, tabela, {{QStringLiteral("cdEmpresa"), x}}); };
    auto executa = [&](const QStringList& linhas) { ExecutaTexto(query, linhas); };

    // It is empty outside the sweep, and that is how the error handling at the end knows whether
    // there is a table to name.
    QString tabelaVarrida;  // the table the final sweep reached
    std::exception_ptr erro;
    bool cancelado = false;
    try {
        // Declared inside the try, so unwinding destroys it before either handler below runs.
        // Messages are built and exceptions rethrown only when the transaction scope is gone.
        TEscopoTransacao transacao(*conexao, QStringLiteral("ExcluiDadosGranja"));
        // The triggers stand aside for this transaction alone: no trigger is ever switched off,
        // so a kill here leaves every one at work, and other users' saves keep theirs.
        AfastaGatilhosTransacao(*conexao);
        PontoPausaTeste("exclusao-granja-inicio");
        passo();
        exclui(QStringLiteral("emrInfoAdicional"));
        exclui(QStringLiteral("emrHistoricoLote"));
        ExcluiLancamentosVacinaGranja(query, x);
        passo();
        exclui(QStringLiteral("emrLancamentoVacina"));
        exclui(QStringLiteral("emrLancamentoMaterial"));
        passo();
        // The origin references are cleared before any of these rows is deleted. The column is
        // looked up first because an update naming a column the database does not have would fail
        // and end the whole removal.
        for (const QString t : {QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("efabLancamentoNucleo"),
                                QStringLiteral("efabLancamentoRacao")})
            if (comOrigem.contains(t.toUpper()))
                SQLUpdate(query, t, {{QStringLiteral("cdOrigemLancamento"), QStringLiteral("NULL")}}, {{QStringLiteral("cdEmpresa"), x}});
        for (const QString t :
             {QStringLiteral("efabLancamentoIngrediente"), QStringLiteral("efabLancamentoNucleo"), QStringLiteral("efabLancamentoRacao"),
              QStringLiteral("efabTipoIngrediente"), QStringLiteral("efabTipoNucleo"), QStringLiteral("efabTipoRacao"),
              QStringLiteral("efabComposicaoRacao"), QStringLiteral("efabComposicaoNucleo"), QStringLiteral("efabSaldoIngrediente"),
              QStringLiteral("efabSaldoRacao"), QStringLiteral("efabSaldoNucleo")})
            exclui(t);
        passo();
        exclui(QStringLiteral("emrVenda"));
        // occurrences of any farm that refer to a loss of this farm
        executa({QStringLiteral("delete from emrOcorrencia"),
                 QStringLiteral("where cdPerdaReprodRelacionada in (select cdOcorrencia from emrOcorrencia where cdEmpresa = ") + x +
                     QLatin1Char(')')});
        // Has to follow the delete above, whose subquery finds the losses through this farm's own
        // emrOcorrencia rows. With those gone, the occurrences of other farms that refer to them
        // could no longer be found.
        exclui(QStringLiteral("emrOcorrencia"));
        exclui(QStringLiteral("emrMovMaternidade"));
        exclui(QStringLiteral("emrDesmame"));
        passo();
        exclui(QStringLiteral("emrParto"));
        // movements of other farms lose their references to this farm's rooms
        for (const QString coluna : {QStringLiteral("cdSalaLote"), QStringLiteral("cdSalaLote2")})
            executa({QStringLiteral("update emrMovAnimais set ") + coluna + QStringLiteral(" = null"),
                     QStringLiteral("where cdEmpresa <> ") + x,
                     QStringLiteral("  and ") + coluna + QStringLiteral(" in (select cdSala from emrSala where cdEmpresa = ") + x +
                         QLatin1Char(')')});
        exclui(QStringLiteral("emrMonta"));
        // The delete by cdEmpresa passes over rows where it is null. Those are found through their
        // emrCobertura row, so this must run before emrCobertura is emptied in the next step.
        executa({QStringLiteral("delete from emrMonta"), QStringLiteral("where cdEmpresa is null"),
                 QStringLiteral("  and cdCobertura in (select cdCobertura from emrCobertura where cdEmpresa = ") + x +
                     QLatin1Char(')')});
        passo();
        for (const QString t : {QStringLiteral("emrCobertura"), QStringLiteral("emrReprodutor"), QStringLiteral("emrGrupoFichamatriz"),
                                QStringLiteral("emrFiltro"), QStringLiteral("emrGrupoFormularioMarra"), QStringLiteral("emrMatriz")})
            exclui(t);
        passo();
        ExcluiMovimentosAnimaisGranja(query, x);
        exclui(QStringLiteral("emrCargaAnimal"));
        exclui(QStringLiteral("evdMovFinanceira"));
        exclui(QStringLiteral("emrContaRateioFase"));
        // Only the current user's filter rows go here. The table has cdEmpresa and a name starting
        // with E, so if it is a persistent table the sweep takes the rows of the other users.
        SQLDelete(query, QStringLiteral("evdFiltroMovFinanceira"),
                  {{QStringLiteral("cdEmpresa"), x}, {QStringLiteral("cdUsuario"), CodigoSQL(vdAplicacao.GetcdUsuario())}});
        ExcluiNotasGranja(query, x);
        passo();
        ExcluiAcessosGranja(query, x);
        exclui(QStringLiteral("efabAcertoEstoque"));
        ExcluiFuncionariosGranja(query, x);
        passo();
        // every other table of the system, those of later versions included
        for (const QString& tabela : tabelas) {
            // Called before the filter, so that skipped tables advance the progress too and the
            // total holds.
            passo();
            // Only tables whose name starts with E, in either case, are swept. emrEmpresa is held
            // back because other tables may still refer to the farm's row until the sweep ends.
            if (!tabela.startsWith(QLatin1Char('E'), Qt::CaseInsensitive) ||
                tabela.compare(QStringLiteral("emrEmpresa"), Qt::CaseInsensitive) == 0)
                continue;
            // The sweep runs in name order and knows nothing of foreign keys. A table whose rows
            // must go before those of an earlier name needs its own delete in the fixed part
            // above; sweeping it again then just finds no rows.
            tabelaVarrida = tabela;
            if (comEmpresa.contains(tabela.toUpper())) exclui(tabela);
        }
        // Cleared so that a failure in the last delete or in Commit is not blamed on the last
        // table swept.
        tabelaVarrida.clear();
        exclui(QStringLiteral("emrEmpresa"));
        transacao.Commit();
    } catch (const TCancelado&) {
        cancelado = true;
    } catch (...) {
        erro = std::current_exception();
    }
    if (cancelado) throw EAbortSilencioso();
    if (erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const EAbortSilencioso&) {
            // A silent abort passes unchanged. This handler must stay ahead of the general one,
            // which would wrap it in an EvdErro and show a message.
            throw;
        } catch (const std::exception& e) {
            // An error in the sweep gets the table's name, a blank line and then the original
            // message; an error elsewhere keeps its message alone.
            throw EvdErro(tabelaVarrida.isEmpty() ? MensagemDaExcecao(e)
                                                  : Traduz(QStringLiteral("Erro ao excluir os dados da tabela: ")) + tabelaVarrida +
                                                        QStringLiteral("\r\n\r\n") + MensagemDaExcecao(e));
        }
    }
}

// Gives a farm its access items: farm 7 gets item 2007 under parent 2000, with the code '7' as its
// name and the farm's name as its description. The values are selected from emrEmpresa, so the
// farm's row must already exist or nothing is inserted.
void TmrCustomSQL::InsereAcessoGranjas(TvdQuery& query, const QString& cdEmpresa) {
    const QString x = CodigoSQL(cdEmpresa);
    ExecutaTexto(query, {QStringLiteral("INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, nmItemAcesso, nmTelaBotaoSearch, "
                                        "deItemAcesso, flTipoItemAcesso, flExclusivoSuper, cdControle)"),
                         QStringLiteral(" SELECT * FROM ("),
                         QStringLiteral("    select (2000+") + x + QStringLiteral(") as cdItemAcesso, ") +
                             sistemaAtual() + QStringLiteral(" AS cdSistema, "),
                         QStringLiteral("           2000 as cdItemPai, TRIM(CAST(cdEmpresa AS VARCHAR(10))) as nmItemAcesso, "
                                        "NULL as nmTelaBotaoSearch, "),
                         QStringLiteral("           nmEmpresa as deItemAcesso, 'G' as flTipoItemAcesso, 'N' as flExclusivoSuper, "
                                        "255 as cdControle "),
                         QStringLiteral("    from emrEmpresa where cdEmpresa = ") + x, QStringLiteral(")")});
    // Users with flStatus '0' in the item's system get the permission as true. The limit below
    // 3000 keeps the farm's item of the 3000 group, which has the same name, out of this grant.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao)"), QStringLiteral(" SELECT * FROM ("),
                         QStringLiteral("      select cdUsuario, cdItemAcesso, ") + getFormatedBoolean(true) +
                             QStringLiteral(" as flPermissao "),
                         QStringLiteral("      from evdUsuario U inner join evdItemAcesso I ON U.cdSistema = I.cdSistema "),
                         QStringLiteral("      where u.flStatus = '0' and I.nmItemAcesso = ") + TextoSQL(x),
                         QStringLiteral("      and I.cdItemAcesso < 3000"), QStringLiteral(")")});
    // This call also creates the 3000 item when the farm qualifies for one, so it completes the
    // insertion.
    ExcluiAcessoGranja(query, x);
}

// Rebuilds the farm's item in the 3000 group: the old one is deleted, and a new one inserted only
// if flMaternidade is 'S'. It can be run again after the farm's data change; for farm 7 it leaves
// either one item 3007 or none.
void TmrCustomSQL::ExcluiAcessoGranja(TvdQuery& query, const QString& cdEmpresa) {
    const QString x = CodigoSQL(cdEmpresa);
    const QString nome = TextoSQL(x);
    // Permissions go before the items, because the subquery finds them through evdItemAcesso.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM evdAcessoUsuario "), QStringLiteral("WHERE cdItemAcesso IN ("),
                         QStringLiteral("    SELECT cdItemAcesso FROM evdItemAcesso "),
                         QStringLiteral("    WHERE nmItemAcesso = ") + nome, QStringLiteral("    AND cdItemAcesso >= 3000"),
                         QStringLiteral(")")});
    // The lower limit spares the farm's 2000 item, which has the same name.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM evdItemAcesso "), QStringLiteral("WHERE nmItemAcesso = ") + nome,
                         QStringLiteral("AND cdItemAcesso >= 3000")});
    ExecutaTexto(query, {QStringLiteral("INSERT INTO evdItemAcesso (cdItemAcesso, cdSistema, cdItemPai, nmItemAcesso, nmTelaBotaoSearch, "
                                        "deItemAcesso, flTipoItemAcesso, flExclusivoSuper, cdControle)"),
                         QStringLiteral(" SELECT * FROM ("),
                         QStringLiteral("    select (3000+") + x + QStringLiteral(") as cdItemAcesso, ") +
                             sistemaAtual() + QStringLiteral(" AS cdSistema, "),
                         QStringLiteral("           3000 as cdItemPai, TRIM(CAST(cdEmpresa AS VARCHAR(10))) as nmItemAcesso, "
                                        "NULL as nmTelaBotaoSearch, "),
                         QStringLiteral("           nmEmpresa as deItemAcesso, 'G' as flTipoItemAcesso, 'N' as flExclusivoSuper, "
                                        "255 as cdControle "),
                         QStringLiteral("    from emrEmpresa where cdEmpresa = ") + x + QStringLiteral(" and flMaternidade='S'"),
                         QStringLiteral(")")});
    // Users start with the permission false here, unlike in the 2000 group. The old permissions
    // were deleted above, so each run sets them back to false. If no item was inserted, the join
    // finds nothing and no row is added.
    ExecutaTexto(query, {QStringLiteral("INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao)"), QStringLiteral(" SELECT * FROM ("),
                         QStringLiteral("      select cdUsuario, cdItemAcesso, ") + getFormatedBoolean(false) +
                             QStringLiteral(" as flPermissao "),
                         QStringLiteral("      from evdUsuario U inner join evdItemAcesso I ON U.cdSistema = I.cdSistema "),
                         QStringLiteral("      where u.flStatus = '0' and I.nmItemAcesso = ") + nome,
                         QStringLiteral("      and I.cdItemAcesso >= 3000"), QStringLiteral(")")});
}
