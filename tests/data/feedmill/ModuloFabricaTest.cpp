// The feed-mill module as the program plugs it in (menu names, table names, form replacements,
// database kind), the per-farm settings and the builder's conventions and work tables.
#include "FabricaModuloTeste.h"

#include "core/app/ListasMapeamento.h"
#include "core/app/RegistroFormularios.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdDataModule.h"
#include "core/text/Traduz.h"

namespace {

// Tests here share process-wide state: the replacement lists, the table-name globals, the loaded
// settings and the registry of work tables. A test that compares exact contents first puts that
// state into a known condition.
class ModuloFabrica : public TTesteFabricaRacao {
protected:
    // The replacement lists as the start-up leaves them: made, empty.
    void listasCriadas() {
        // The two lists are parallel: entry i of the first is replaced by entry i of the second.
        // They are emptied together so that the positions stay aligned.
        vdAplicacao.ListaMapeamentoOriginal.clear();
        vdAplicacao.ListaMapeamentoNovo.clear();
        // Registration adds pairs only while this flag is on. With it off the lists stay empty, as
        // SubstituicaoAntesDasListasNaoRegistraNada checks.
        DefineListasMapeamentoCriadas(true);
    }
    // Gives one name per registry row and keeps duplicates, so that count() can tell a table
    // declared twice from one declared once.
    QStringList logicosRegistrados() const {
        QStringList l;
        for (const TTabelaTempRegistro& t : SessaoTabTemp().Registro()) l << t.nmlogico;
        return l;
    }
    static QStringList tabelasFabrica() {
        return {QStringLiteral("CustoRACAOCompleto"), QStringLiteral("Rastreio"), QStringLiteral("RelEstoqueCusto"),
                QStringLiteral("SaldoAcertoEstoque"), QStringLiteral("RacaoSelecionada")};
    }
};

TEST_F(ModuloFabrica, ConfiguraModuloDaNomesTabelasESubstituicoes) {
    listasCriadas();
    // Start from an empty name and a wrong one, so that the values expected below can come only
    // from ConfiguraModulo.
    TabelaRacao.clear();
    fabTabelaEmpresa = QStringLiteral("efabEmpresa");
    // Both arguments are also outputs; the text "antes" shows that they are overwritten.
    QString lancamentos = QStringLiteral("antes"), relatorios = QStringLiteral("antes");
    fmrFabricaRacao.ConfiguraModulo(lancamentos, relatorios);
    EXPECT_EQ(lancamentos, QStringLiteral("fmrfabFabricaRacao"));
    EXPECT_EQ(relatorios, QStringLiteral("fmrfabRelFabricaRacao"));
    // The mapping works in both directions between the prefixes: a mill form can give way to a
    // common one, and the common ration form gives way to the mill's.
    EXPECT_EQ(RetornaNomeFormMapeado(QStringLiteral("ffabCadNotaIAE")), QStringLiteral("fmrCadNotaIAE"));
    EXPECT_EQ(RetornaNomeFormMapeado(QStringLiteral("fmrCadRacaoIAE")), QStringLiteral("fmrfabCadRacaoIAE"));
    // The exact order matters, because the position pairs the two lists. Two originals lead to
    // fmrfabCadRacaoIAE, so a repeated name is normal in the second list but not in the first.
    EXPECT_EQ(vdAplicacao.ListaMapeamentoOriginal,
              (QStringList{"fmrCadRacaoIAE", "ffabCadRacaoIAE", "ffabCadFuncionarioIAE", "ffabCadEntidadeIAE", "ffabCadNotaIAE"}));
    EXPECT_EQ(vdAplicacao.ListaMapeamentoNovo,
              (QStringList{"fmrfabCadRacaoIAE", "fmrfabCadRacaoIAE", "fmrCadFuncionarioIAE", "fmrCadEntidadeIAE", "fmrCadNotaIAE"}));
    // Ration entries and ration consumption share one table, which is why efabLancamentoRacao is
    // expected twice in a row.
    const QStringList tabelas{TabelaRacao, TabelaLancamentoIngrediente, TabelaLancamentoRacao, TabelaConsumoRacao,
                              TabelaLancamentoNucleo, TabelaIngrediente, CampoIngrediente, fabTabelaFuncionario, fabTabelaEmpresa};
    EXPECT_EQ(tabelas, (QStringList{"efabRacao", "efabLancamentoIngrediente", "efabLancamentoRacao", "efabLancamentoRacao",
                                    "efabLancamentoNucleo", "efabIngrediente", "cdIngrediente", "emrFuncionario", "emrEmpresa"}));
    // configured again (after a restore) it adds no second pair
    fmrFabricaRacao.ConfiguraModulo(lancamentos, relatorios);
    // Five pairs after two calls, not ten: an original that is already listed is not appended
    // again.
    EXPECT_EQ(vdAplicacao.ListaMapeamentoOriginal.size(), 5);
}

TEST_F(ModuloFabrica, SubstituicaoAntesDasListasNaoRegistraNada) {
    vdAplicacao.ListaMapeamentoOriginal.clear();
    vdAplicacao.ListaMapeamentoNovo.clear();
    // The lists are empty here as well, but the flag says that the start-up has not made them yet.
    // Registering must then be a silent no-op rather than an error.
    DefineListasMapeamentoCriadas(false);
    EXPECT_NO_THROW(fmrFabricaRacao.RegistraSubstituicaoForm(QStringLiteral("ffabCadNotaIAE"), QStringLiteral("fmrCadNotaIAE")));
    EXPECT_TRUE(vdAplicacao.ListaMapeamentoOriginal.isEmpty());
    EXPECT_TRUE(vdAplicacao.ListaMapeamentoNovo.isEmpty());
    // A name with no replacement comes back unchanged, so callers can pass any form name through
    // the lookup.
    EXPECT_EQ(RetornaNomeFormMapeado(QStringLiteral("ffabCadNotaIAE")), QStringLiteral("ffabCadNotaIAE"));
}

TEST_F(ModuloFabrica, EmOutroBancoNadaECriadoCarregadoOuRegistrado) {
    listasCriadas();
    // Both sale flags are on and checked below, so that the false answers at the end come from the
    // database kind and not from the settings.
    r.Executa(QStringLiteral("UPDATE efabConfig SET flVendeI = 'S', flVendeR = 'S' WHERE cdEmpresa = 1"));
    CarregaConfiguracaoFabrica(q);
    ASSERT_TRUE(ConfiguracaoFabrica.VendeRacao);
    ASSERT_TRUE(fmrFabricaRacao.VendeRacao());
    ASSERT_TRUE(fmrFabricaRacao.VendeIngrediente());
    SessaoTabTemp().Registro().clear();
    // The flag is lowered and the registry emptied, so that anything created or registered during
    // the calls below would show.
    fabSQLFirebirdCriado = false;
    TabelaRacao.clear();
    // Changed after the load on purpose: a second load would turn DecimaisQtdade from 3 into 0, so
    // finding 3 at the end proves that the settings were not read again.
    r.Executa(QStringLiteral("UPDATE efabConfig SET nuDecimaisQtdade = '0' WHERE cdEmpresa = 1"));

    // From here until the kind is set back, each module entry point must leave its outputs and the
    // globals as they were.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    fmrFabricaRacao.CriaSQLFirebird();
    fmrFabricaRacao.CarregaMensagens();
    QString lancamentos = QStringLiteral("fmrAntes"), relatorios = QStringLiteral("fmrRelAntes");
    fmrFabricaRacao.ConfiguraModulo(lancamentos, relatorios);
    fmrFabricaRacao.CarregaConfiguracao(q);
    fmrFabricaRacao.CriaTabelasTemporarias(q);
    // The answers depend on the database kind at the moment of the call, so they are kept in
    // locals before the kind goes back to Firebird.
    const bool vendeIngrediente = fmrFabricaRacao.VendeIngrediente(), vendeRacao = fmrFabricaRacao.VendeRacao();
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);

    EXPECT_FALSE(fabSQLFirebirdCriado);
    EXPECT_TRUE(MensagensFabrica::msg_eExisteMovimento.isEmpty());
    // On another database the caller's own menu names must survive, unlike in the Firebird case,
    // where both are replaced.
    EXPECT_EQ(lancamentos, QStringLiteral("fmrAntes"));
    EXPECT_EQ(relatorios, QStringLiteral("fmrRelAntes"));
    EXPECT_TRUE(TabelaRacao.isEmpty());
    EXPECT_TRUE(vdAplicacao.ListaMapeamentoOriginal.isEmpty());
    EXPECT_EQ(ConfiguracaoFabrica.DecimaisQtdade, QStringLiteral("3")) << "the settings were not loaded again";
    EXPECT_TRUE(SessaoTabTemp().Registro().empty());
    EXPECT_FALSE(vendeIngrediente);
    EXPECT_FALSE(vendeRacao);
}

TEST_F(ModuloFabrica, NoFirebirdCriaOObjetoECarregaAsMensagens) {
    // Lowered first, so that the flag found raised below is the work of this call and not of an
    // earlier one.
    fabSQLFirebirdCriado = false;
    fmrFabricaRacao.CriaSQLFirebird();
    fmrFabricaRacao.CarregaMensagens();
    EXPECT_TRUE(fabSQLFirebirdCriado);
    // The whole text is compared, including the accents and the blank line made by the two CR LF
    // pairs.
    EXPECT_EQ(MensagensFabrica::msg_eExisteMovimento,
              QStringLiteral("Operação não permitida. Item não pode ser excluído.\r\n\r\nEstá vinculado a tabela de Movimentação."));
    EXPECT_EQ(MensagensFabrica::msg_eProducaoGeradaAutomatica,
              QStringLiteral("Esta produção não pode ser alterada/excluída porque foi gerada automaticamente por um lançamento de saída."));
    // The order is part of the check, since the list is compared entry by entry.
    EXPECT_EQ(fabTextosItem, (QStringList{"Ingrediente", "Núcleo", "Ração", "Despesas", "Receitas"}));
}

// ---- settings ------------------------------------------------------------------------------------

struct TCasoConfiguracao {
    // Becomes the suffix of the test name, so it must be unique among the cases and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    // The SET list of an UPDATE, pasted in as it stands, which lets a case store NULL or blanks as
    // well as a letter.
    const char* atribuicoes;
    bool vendeRacao;
    // This and the next field hold the values expected after loading, which differ from the stored
    // ones where a default steps in.
    const char* mostraValor;
    const char* sugerirCusto;
};

class ConfiguracaoFabricaLida : public TTesteFabricaRacao, public ::testing::WithParamInterface<TCasoConfiguracao> {};

TEST_P(ConfiguracaoFabricaLida, ComoGravada) {
    const TCasoConfiguracao& c = GetParam();
    // The row of farm 1 is updated in place before the load, so each case must name all three
    // columns and not lean on what the fixture stored.
    r.Executa(QStringLiteral("UPDATE efabConfig SET %1 WHERE cdEmpresa = 1").arg(QLatin1String(c.atribuicoes)));
    fmrFabricaRacao.CarregaConfiguracao(q);
    EXPECT_EQ(ConfiguracaoFabrica.VendeRacao, c.vendeRacao);
    EXPECT_EQ(ConfiguracaoFabrica.MostraValor, QLatin1String(c.mostraValor));
    EXPECT_EQ(ConfiguracaoFabrica.SugerirCusto, QLatin1String(c.sugerirCusto));
}

// Only a capital 'S' turns the sale on: 's', NULL and 'N' all give false. NULL and blanks in
// flMostraValor load as T, and in flSugerirCusto as S, while a stored 'U' or 'N' is kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConfiguracaoFabricaLida,
    ::testing::Values(TCasoConfiguracao{"VendeMinusculo", "flVendeR = 's', flMostraValor = NULL, flSugerirCusto = NULL", false, "T", "S"},
                      TCasoConfiguracao{"MostraValorNulo", "flVendeR = 'S', flMostraValor = NULL, flSugerirCusto = 'N'", true, "T", "N"},
                      TCasoConfiguracao{"MostraValorBranco", "flVendeR = NULL, flMostraValor = '  ', flSugerirCusto = ' '", false, "T", "S"},
                      TCasoConfiguracao{"MostraValorUnitario", "flVendeR = 'N', flMostraValor = 'U', flSugerirCusto = 'N'", false, "U", "N"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ModuloFabrica, GranjaCriadaCarregaOsPadroes) {
    // The order counts: the farm is inserted, then its settings row is written, and only then is
    // the farm loaded into the globals checked below.
    r.InsereGranja(3);
    fabSQLFirebird.CriaConfiguracaoEmpresa(q, QStringLiteral("3"));
    CarregaContextoGranja(r.Conexao(), QStringLiteral("3"));
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    EXPECT_FALSE(c.VendeNucleo);
    EXPECT_FALSE(c.VendeRacao);
    EXPECT_FALSE(c.UtilizaNucleo);
    EXPECT_FALSE(c.ProduzRacaoPeloConsumo) << "production and sale recorded apart";
    // no stock control until the farm asks for it: its sales and productions are not refused
    // before it has typed its opening stocks
    EXPECT_FALSE(c.ControlaEstoqueIngrediente);
    EXPECT_FALSE(c.ControlaEstoqueRacao);
    EXPECT_FALSE(c.ControlaEstoqueNucleo);
    // Trimmed before comparing, so that padding in the stored text does not matter.
    EXPECT_EQ(c.DecimaisQtdade.trimmed(), QStringLiteral("3"));
    EXPECT_EQ(c.DecimaisValor.trimmed(), QStringLiteral("3"));
    EXPECT_EQ(c.MetodoCusto, QStringLiteral("P"));
    EXPECT_TRUE(c.UsaCustosExtras);
    EXPECT_EQ(c.MesesCustosExtras.trimmed(), QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(c.PeVendaIngrediente, 10);
    EXPECT_DOUBLE_EQ(c.PeVendaNucleo, 10);
    EXPECT_DOUBLE_EQ(c.PeVendaRacao, 10);
    // A new farm gets U written in its row. The T of the cases above is the fallback for a row
    // whose column is NULL or blank.
    EXPECT_EQ(c.MostraValor, QStringLiteral("U"));
    EXPECT_EQ(c.SugerirCusto, QStringLiteral("S"));
    EXPECT_EQ(c.DecimaisLancamentoRacao, 3);
}

TEST_F(ModuloFabrica, DecimaisDoLancamentoDeRacaoSeguemACargaDaGranja) {
    struct TCaso {
        const char* gravado;
        int casas;
    };
    // 3 is also what a farm without settings gets, so 1 and 5 are the cases that prove the stored
    // text is read. Going from 1 to 5 also shows that a new load replaces the previous value.
    for (const TCaso c : {TCaso{"3", 3}, TCaso{"1", 1}, TCaso{"5", 5}}) {
        SCOPED_TRACE(c.gravado);
        r.Executa(QStringLiteral("UPDATE efabConfig SET nuDecimaisQtdade = '%1' WHERE cdEmpresa = 1").arg(QLatin1String(c.gravado)));
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        EXPECT_EQ(ConfiguracaoFabrica.DecimaisLancamentoRacao, c.casas);
    }
}

TEST_F(ModuloFabrica, GranjaSemConfiguracaoEntraComTudoDesligado) {
    // The test depends on farm 2 having no settings row, so it stops here if the fixture ever
    // gains one.
    ASSERT_EQ(conta(QStringLiteral("efabConfig WHERE cdEmpresa = 2")), 0);
    // Loading the farm and preparing its session must both get through without the row, as at a
    // normal entry.
    EXPECT_NO_THROW(CarregaContextoGranja(r.Conexao(), QStringLiteral("2")));
    EXPECT_NO_THROW(PreparaSessaoGranja(r.Conexao()));
    EXPECT_EQ(vdAplicacao.GetEmpresa(), QStringLiteral("2"));
    EXPECT_FALSE(ConfiguracaoFabrica.ProduzRacaoPeloConsumo);
    EXPECT_FALSE(ConfiguracaoFabrica.ControlaEstoqueIngrediente);
    // The text stays empty, and the fallback to 3 decimals is applied only where a number is asked
    // for, as the next two checks show.
    EXPECT_TRUE(ConfiguracaoFabrica.DecimaisQtdade.isEmpty());
    EXPECT_EQ(ConfiguracaoFabrica.CasasQuantidade(), 3);
    EXPECT_EQ(ConfiguracaoFabrica.DecimaisLancamentoRacao, 3);
    // no empty text is read as a number: the price alert stays off
    lancaIngrediente(kMilho, QDate(2025, 1, 1), QStringLiteral("C"), 10, 100);
    // The farm goes back to 1 without another CarregaContextoGranja, so the blank settings loaded
    // for farm 2 are what the price check meets.
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(fabSQLFirebird.RetornaVariacaoPrecoCompra(q, QStringLiteral("1"), 500), 0);
}

// ---- builder conventions and work tables ------------------------------------------------------------

TEST_F(ModuloFabrica, ConectorAbreOWhereEJuntaComAnd) {
    // Started before the other connector but used after it, so any state shared between the two
    // would give AND here instead of WHERE.
    TConectorSQL nenhum = TfabSQLFirebird::IniciaConector();
    TConectorSQL dois = TfabSQLFirebird::IniciaConector();
    // The call changes the connector passed to it: the first use gives WHERE, the next AND. The
    // spaces on both sides belong to the result, so a condition can be appended directly.
    EXPECT_EQ(TfabSQLFirebird::ProximoConector(dois), QStringLiteral(" WHERE "));
    EXPECT_EQ(TfabSQLFirebird::ProximoConector(dois), QStringLiteral(" AND "));
    // each statement has its own: another one started meanwhile opens its own WHERE
    EXPECT_EQ(TfabSQLFirebird::ProximoConector(nenhum), QStringLiteral(" WHERE "));

    // An empty code means no filter: the statement has no WHERE and still returns rows.
    fabSQLFirebird.SelecionaGruposIngrediente(qDono, {});
    EXPECT_FALSE(RetornaTextoSQL(qDono).contains(QStringLiteral("WHERE"))) << RetornaTextoSQL(qDono).toStdString();
    EXPECT_FALSE(qDono.IsEmpty());
    fabSQLFirebird.SelecionaGruposIngrediente(qDono, QStringLiteral("1"));
    EXPECT_TRUE(RetornaTextoSQL(qDono).contains(QStringLiteral(" WHERE G.cdGrupoIngrediente = 1")));
    fabSQLFirebird.CarregaFormulaNucleo(q, {}, true);
    EXPECT_FALSE(RetornaTextoSQL(q).contains(QStringLiteral("WHERE")));
}

TEST_F(ModuloFabrica, TabelasDeTrabalhoFeitasPelaAtualizacaoERegistradasACadaEntrada) {
    PreparaSessaoGranja(r.Conexao());
    for (const QString& t : tabelasFabrica()) EXPECT_TRUE(logicosRegistrados().contains(t)) << t.toStdString();
    for (const QString& t : tabelasFabrica()) {
        SCOPED_TRACE(t.toStdString());
        // made by the database update with the herd's: two programs never race to create them
        const QString fisico = SessaoTabTemp().NomeTabelaTrabalho(t).toUpper();
        // Firebird stores unquoted names in upper case, hence the toUpper above. The count is
        // taken before and after RetornaTabelaTemp, so a table made only on request would fail the
        // first check.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(fisico)).toInt(), 1);
        EXPECT_EQ(RetornaTabelaTemp(t).toUpper(), fisico);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(fisico)).toInt(), 1);
    }
    const QString saldo = RetornaTabelaTemp(QStringLiteral("SaldoAcertoEstoque"));
    // A row is written and read back through the physical name, which proves that the columns
    // exist and accept these types.
    r.Executa(QStringLiteral("INSERT INTO %1 (cdEmpresa, cdProduto, dtAcerto, estoque, tipo) VALUES (1, 1, '2025-01-01', 2.5, 'I')").arg(saldo));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT estoque FROM ") + saldo).toDouble(), 2.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = '%1'").arg(saldo.toUpper())).toInt(), 1)
        << "the index on farm, product and date";
    // a second login declares them again
    PreparaSessaoGranja(r.Conexao());
    // Exactly one entry per table after two logins: preparing the session again must not append
    // duplicates to the registry.
    for (const QString& t : tabelasFabrica()) EXPECT_EQ(logicosRegistrados().count(t), 1) << t.toStdString();
}

}  // namespace
