// The filter pages' decisions without a window: the checks of typed values with their messages,
// the captions in the farm's words, and the layouts by the pages' options.
#include "reports/centre/FiltrosRelManejo.h"

#include "support/ImpressaoQt.h"

#include <gtest/gtest.h>

namespace {

// Each case named by its `nome`.
const auto porNome = [](const auto& info) { return std::string(info.param.nome); };

// --- Cycle numbers -------------------------------------------------------------------------

struct TCasoCiclo {
    // The name becomes the test's name through porNome, so it must be unique within its table and
    // hold only letters, digits and underscores, as googletest requires.
    const char* nome;
    QString texto;
    // The limits 1 to 20 apply in the rows with selection 0. The rows with 1 and 3 pass values
    // outside those limits and expect no message.
    int selecao;
    QString mensagem;  // empty: accepted
};
// googletest finds this overload through the argument's namespace and uses it to show the
// parameter in a failure. Without it the struct would be printed as raw bytes.
void PrintTo(const TCasoCiclo& c, std::ostream* os) { *os << c.nome; }

class CicloMatriz : public ::testing::TestWithParam<TCasoCiclo> {};

TEST_P(CicloMatriz, MensagemELimpezaDaEdicao) {
    const TCasoCiclo& c = GetParam();
    const TChecagemValor r = ChecaCicloMatriz(c.texto, c.selecao);
    EXPECT_EQ(r.mensagem, c.mensagem);
    // The expected message alone settles the other two results: a refusal must clear the edit and
    // put the focus back on it, and an accepted value must do neither.
    EXPECT_EQ(r.limpaInicial, !c.mensagem.isEmpty()) << "a refused cycle empties the edit";
    EXPECT_EQ(r.foco, c.mensagem.isEmpty() ? TChecagemValor::Nenhum : TChecagemValor::Inicial);
}

// The limits are tried on both sides: 0 is refused and 1 accepted, 20 accepted and 21 refused.
// Blank text must not be read as 0, which would fall below the minimum, so "" and "  " are
// expected to pass unchecked.
INSTANTIATE_TEST_SUITE_P(
    Ciclos, CicloMatriz,
    ::testing::Values(
        TCasoCiclo{"Vinte_e_cinco_passa_do_maximo", "25", 0,
                   "Ciclo: você registrou um valor de 25. O valor máximo permitido é de 20."},
        TCasoCiclo{"Zero_fica_abaixo_do_minimo", "0", 0, "Ciclo: você registrou um valor de 0. O valor mínimo permitido é de 1."},
        TCasoCiclo{"Negativo_fica_abaixo_do_minimo", "-3", 0,
                   "Ciclo: você registrou um valor de -3. O valor mínimo permitido é de 1."},
        TCasoCiclo{"Um_e_o_limite_de_baixo", "1", 0, ""}, TCasoCiclo{"Vinte_e_o_limite_de_cima", "20", 0, ""},
        TCasoCiclo{"Vinte_e_um_ja_passa", "21", 0, "Ciclo: você registrou um valor de 21. O valor máximo permitido é de 20."},
        TCasoCiclo{"Vazio_nao_e_checado", "", 0, ""}, TCasoCiclo{"Espacos_nao_sao_checados", "  ", 0, ""},
        TCasoCiclo{"Apenas_as_gestantes_aceita_25", "25", 1, ""},
        TCasoCiclo{"Apenas_as_vazias_aceita_0", "0", 3, ""}), porNome);

// --- Initial/final pairs -------------------------------------------------------------------

struct TCasoIntervalo {
    const char* nome;
    // The caption is quoted inside the messages, so "Lactação" with its final value blank gives:
    // Informe "Lactação" final.
    QString inicial, final_, legenda;
    QString mensagem;
    // Clearing has a column of its own because a refusal does not imply it here. Just the inverted
    // pair empties the initial edit; a pair with one value lacking keeps what was typed.
    bool limpaInicial;
    // The focus goes to the edit the user has to fill or correct: Final when the final value is
    // lacking, Inicial when the initial one is lacking or the pair is inverted.
    TChecagemValor::TFoco foco;
};
void PrintTo(const TCasoIntervalo& c, std::ostream* os) { *os << c.nome; }

class Intervalo : public ::testing::TestWithParam<TCasoIntervalo> {};

TEST_P(Intervalo, MensagemFocoELimpeza) {
    const TCasoIntervalo& c = GetParam();
    const TChecagemValor r = ChecaIntervalo(c.inicial, c.final_, c.legenda);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_EQ(r.limpaInicial, c.limpaInicial);
    EXPECT_EQ(r.foco, c.foco);
}

// Zero stands for "not filled in", and a blank edit counts as zero, so "7" with "" is refused just
// as "10" with "0" is. The pair 10 and 5 also proves a comparison of numbers, since as text "10"
// sorts before "5" and the pair would pass. Equal values pass, because only an initial value
// greater than the final one is inverted.
INSTANTIATE_TEST_SUITE_P(
    Pares, Intervalo,
    ::testing::Values(
        TCasoIntervalo{"Idade_10_a_5_invertida", "10", "5", "Idade", "\"Idade\" inicial não pode ser maior que \"Idade\" final.",
                       true, TChecagemValor::Inicial},
        TCasoIntervalo{"Idade_10_sem_final", "10", "0", "Idade", "Informe \"Idade\" final.", false, TChecagemValor::Final},
        TCasoIntervalo{"Idade_5_sem_inicial", "0", "5", "Idade", "Informe \"Idade\" inicial.", false, TChecagemValor::Inicial},
        TCasoIntervalo{"Idade_vazia_passa", "0", "0", "Idade", "", false, TChecagemValor::Nenhum},
        TCasoIntervalo{"Edicoes_em_branco_contam_zero", "", "", "Idade", "", false, TChecagemValor::Nenhum},
        TCasoIntervalo{"Final_em_branco_conta_zero", "7", "", "Lactação", "Informe \"Lactação\" final.", false,
                       TChecagemValor::Final},
        TCasoIntervalo{"Iguais_passam", "5", "5", "Ciclo", "", false, TChecagemValor::Nenhum},
        TCasoIntervalo{"Crescente_passa", "2", "9", "Ciclo", "", false, TChecagemValor::Nenhum}), porNome);

// --- Task-list animals ---------------------------------------------------------------------

TEST(SituacoesPlanilha, TodasNenhumaEAlgumas) {
    // Each flag adds its own codes and the result stays in ascending order: the second flag alone
    // gives 1, the first and fourth together give 0,3,4,5,6. With no flag on, the result is 99 and
    // not an empty text, a code outside the 0 to 6 of the full list.
    EXPECT_EQ(SituacoesPlanilha(true, true, true, true), QStringLiteral("0,1,2,3,4,5,6"));
    EXPECT_EQ(SituacoesPlanilha(false, false, false, false), QStringLiteral("99"));
    EXPECT_EQ(SituacoesPlanilha(false, true, false, false), QStringLiteral("1"));
    EXPECT_EQ(SituacoesPlanilha(true, false, false, true), QStringLiteral("0,3,4,5,6"));
}

// --- Captions in the farm's words ----------------------------------------------------------

TTermosFiltro termosLeitoa(const QString& sps) {
    // Fills in the words the caption tests look for, with values that differ from the usual ones,
    // so that a caption with a fixed word would fail. The phase flags keep their defaults.
    TTermosFiltro t;
    t.marra = QStringLiteral("Leitoa");
    t.marras = QStringLiteral("Leitoas");
    t.macho = QStringLiteral("Macho");
    t.machos = QStringLiteral("Machos");
    t.hospital = QStringLiteral("Enfermaria");
    t.terminados = QStringLiteral("Cevados");
    // The system is the one term that varies between callers, because the production cost items
    // depend on it.
    t.flSPS = sps;
    return t;
}

TEST(LegendasFiltro, UsamOsTermosDaGranja) {
    const TTermosFiltro t = termosLeitoa(QStringLiteral("C"));
    // The term is stored as "Leitoas" but stands in the middle of the sentence, so it must come
    // out in lower case.
    EXPECT_EQ(LegendaAnestro(t), QStringLiteral("Considerar em anestro as leitoas a partir de"));
    // The ampersand marks the keyboard shortcut in Qt. It has to come right before the farm's
    // word, whatever that word is, so the shortcut letter changes with the term.
    EXPECT_EQ(LegendaHospitalDesempenho(t), QStringLiteral("Considerar &enfermaria no desempenho"));
    EXPECT_EQ(LegendaLoteHospital(t), QStringLiteral("Mostrar também o lote de &enfermaria"));
    EXPECT_EQ(ItensTipoListaMachos(t),
              (QStringList{"Todos os machos ativos no plantel", "Todos os machos descartados no plantel",
                           "Apenas os machos pré-descartados"}));
    EXPECT_EQ(ItensProdutividadeMachos(t), (QStringList{"Melhores macho", "Piores macho"}));
}

TEST(LegendasFiltro, CustoDeProducaoPeloSistema) {
    // System U names just the piglets in the second item, while system C adds the finished animals
    // in the farm's word, "Cevados", after a slash. The first item is the same in both.
    EXPECT_EQ(ItensCustoProducao(termosLeitoa(QStringLiteral("U"))),
              (QStringList{"de todos os animais (inclusive matrizes e machos)", "apenas dos leitões (sem contar matrizes e Macho)"}));
    EXPECT_EQ(ItensCustoProducao(termosLeitoa(QStringLiteral("C"))),
              (QStringList{"de todos os animais (inclusive matrizes e machos)",
                           "apenas dos leitões/cevados (sem contar matrizes e Macho)"}));
}

TEST(LegendasFiltro, RelatorioGeralNomeiaAsFasesDeLoteDaGranja) {
    TTermosFiltro t;
    // Phases left at their defaults must not be named, so just these two appear in the
    // parentheses.
    t.creche = t.terminacao = true;
    EXPECT_EQ(LegendaOpcaoMirelGeral(t), QStringLiteral("  Calcular índices de &desempenho (creche, terminação)  "));
    // The flags add to the two set before. Although these are set later, the names come out in the
    // order of the phases, with pré-creche first and recria between creche and terminação.
    t.preCreche = t.recria = true;
    EXPECT_EQ(LegendaOpcaoMirelGeral(t),
              QStringLiteral("  Calcular índices de &desempenho (pré-creche, creche, recria, terminação)  "));
}

TEST(LegendasFiltro, OrdemDosMachosPeloTipo) {
    TTermosFiltro t;
    // Starts at a value neither call should return, so the check for 0 proves that the function
    // writes through the pointer.
    int padrao = -1;
    EXPECT_EQ(ItensOrdemListaMachos(t, 0, &padrao), (QStringList{"Brinco", "Data de Entrada"}));
    EXPECT_EQ(padrao, 0);
    // Type 2 replaces the entry date with the pre-cull date and makes it the default. The same
    // variable still holds 0 from the call above, so this call has to overwrite it.
    EXPECT_EQ(ItensOrdemListaMachos(t, 2, &padrao), (QStringList{"Brinco", "Data pré-descarte"}));
    EXPECT_EQ(padrao, 1);
}

// --- Sow-list page -------------------------------------------------------------------------

struct TCasoListaMatrizes {
    const char* nome;
    int tipo;
    bool incluirMarras, resumo, painelDias, tentativas, painelOpcoes;
    // Empty in the rows whose days panel is hidden, so a caption left over from another type would
    // be noticed.
    QString legendaDias;
    QStringList ordem;
    // The default is an index into the order items of the same row: 1 picks the second item, such
    // as "Dias vazia". The column count is 3 for the type with three order items and 1 for the
    // others.
    int padrao, colunas;
};
void PrintTo(const TCasoListaMatrizes& c, std::ostream* os) { *os << c.nome; }

class ListaMatrizes : public ::testing::TestWithParam<TCasoListaMatrizes> {};

TEST_P(ListaMatrizes, OpcoesEOrdemDoTipo) {
    const TCasoListaMatrizes& c = GetParam();
    TTermosFiltro t;
    // A name other than "Brinco" shows which types take the farm's identification. Types 0 to 5
    // list "Tatuagem" first, while type 6 is expected to keep "Brinco".
    t.nomeID1 = QStringLiteral("Tatuagem");
    // "M" is one of the values with which the room filter shows, which is why the room can be
    // expected for each type at the end.
    const TLayoutListaMatrizes l = LayoutListaMatrizes(c.tipo, t, QStringLiteral("M"));
    EXPECT_EQ(l.incluirMarras, c.incluirMarras);
    EXPECT_EQ(l.resumo, c.resumo);
    EXPECT_EQ(l.painelDias, c.painelDias);
    EXPECT_EQ(l.tentativasCobertura, c.tentativas);
    EXPECT_EQ(l.painelOpcoes, c.painelOpcoes);
    // No column holds this result because it follows from the type: the supplier option is on
    // offer in type 6 alone.
    EXPECT_EQ(l.ocultarFornecedor, c.tipo != 6);
    EXPECT_EQ(l.legendaDias, c.legendaDias);
    EXPECT_EQ(l.ordem, c.ordem);
    EXPECT_EQ(l.ordemPadrao, c.padrao);
    EXPECT_EQ(l.ordemColunas, c.colunas);
    EXPECT_TRUE(l.sala);
}

// Types 3, 4 and 5 describe a state that lasts some days, so they show the days panel and sort by
// those days by default. Type 3 alone also offers the covering attempts. Type 6 shows none of the
// optional panels.
INSTANTIATE_TEST_SUITE_P(
    Tipos, ListaMatrizes,
    ::testing::Values(
        TCasoListaMatrizes{"Ativas", 0, true, true, false, false, true, "", {"Tatuagem", "Data de entrada", "Estado reprodutivo"}, 0, 3},
        TCasoListaMatrizes{"Descartadas", 1, true, true, false, false, true, "", {"Tatuagem", "Data de entrada"}, 0, 1},
        TCasoListaMatrizes{"PorCiclo", 2, true, false, false, false, true, "", {"Tatuagem", "Data de entrada"}, 0, 1},
        TCasoListaMatrizes{"Gestantes", 3, false, true, true, true, true, "&Dias de gestação", {"Tatuagem", "Dias de gestação"}, 1, 1},
        TCasoListaMatrizes{"Lactantes", 4, false, true, true, false, true, "&Dias em lactação", {"Tatuagem", "Dias em lactação"}, 1, 1},
        TCasoListaMatrizes{"Vazias", 5, false, true, true, false, true, "&Dias vazia", {"Tatuagem", "Dias vazia"}, 1, 1},
        TCasoListaMatrizes{"PreDescartadas", 6, false, false, false, false, false, "", {"Brinco", "Data pré-descarte"}, 1, 1}), porNome);

TEST(ListaMatrizesSala, SoComLocalizacaoDeMatrizes) {
    const TTermosFiltro t;
    // The room depends on the last argument and not on the type, so the four letters are tried
    // with all seven types. The type is appended to the message because the loop would otherwise
    // hide which one failed.
    for (int tipo = 0; tipo <= 6; ++tipo) {
        EXPECT_TRUE(LayoutListaMatrizes(tipo, t, QStringLiteral("A")).sala) << tipo;
        EXPECT_TRUE(LayoutListaMatrizes(tipo, t, QStringLiteral("M")).sala) << tipo;
        EXPECT_FALSE(LayoutListaMatrizes(tipo, t, QStringLiteral("L")).sala) << tipo;
        EXPECT_FALSE(LayoutListaMatrizes(tipo, t, QStringLiteral("N")).sala) << tipo;
    }
    // The days label must still be right where the room is hidden.
    EXPECT_EQ(LayoutListaMatrizes(4, t, QStringLiteral("N")).rotuloDias, QStringLiteral("leitões"));
}

// --- Performance page ----------------------------------------------------------------------

struct TCasoDesempenho {
    const char* nome;
    // The group matters for type 1. The row of type 3 passes group 1 as well and still shows the
    // cycle filter, which type 1 hides with that group.
    int tipo, grupo;
    // ciclo, raca, comparaRacas, grupoCobertura, listaGrupos, listaPeriodos, linhasExtras, legenda, faixas, granjas
    std::array<bool, 10> visiveis;
};
void PrintTo(const TCasoDesempenho& c, std::ostream* os) { *os << c.nome; }

class Desempenho : public ::testing::TestWithParam<TCasoDesempenho> {};

TEST_P(Desempenho, FiltrosDoTipoEGrupo) {
    const TCasoDesempenho& c = GetParam();
    const TLayoutDesempenho l = LayoutDesempenho(c.tipo, c.grupo);
    // The order must match the one documented at visiveis. All ten are plain booleans, so two
    // swapped entries would compile and compare the wrong filters.
    const std::array<bool, 10> v{l.ciclo,        l.raca,          l.comparaRacas, l.grupoCobertura, l.listaGrupos,
                                 l.listaPeriodos, l.linhasExtras, l.legenda,      l.faixas,         l.granjas};
    EXPECT_EQ(v, c.visiveis);
    // The link to the index settings has no flag in the table: it has to follow the extra lines in
    // each row.
    EXPECT_EQ(l.configIndices, l.linhasExtras);
}

// A filter disappears when the report is already grouped by it. Grouping by breed hides raca and
// offers comparaRacas, and grouping by cycle hides ciclo and offers faixas. Group 2 keeps both
// filters.
INSTANTIATE_TEST_SUITE_P(
    Tipos, Desempenho,
    ::testing::Values(
        TCasoDesempenho{"Geral", 0, 0, {true, true, false, true, false, false, false, true, false, false}},
        TCasoDesempenho{"PorGrupoRaca", 1, 0, {true, false, true, false, true, false, true, false, false, false}},
        TCasoDesempenho{"PorGrupoCiclo", 1, 1, {false, true, false, false, true, false, true, false, true, false}},
        TCasoDesempenho{"PorGrupoIAMonta", 1, 2, {true, true, false, false, true, false, true, false, false, false}},
        TCasoDesempenho{"PorPeriodo", 2, 0, {true, true, false, false, false, true, true, false, false, false}},
        TCasoDesempenho{"PorGranja", 3, 1, {true, true, false, false, false, false, true, false, false, true}}), porNome);

// --- Lot-card page -------------------------------------------------------------------------

TEST(FichaLote, PeloSistemaEFase) {
    const TLayoutFichaLote d = LayoutFichaLote(QStringLiteral("D"), 4);
    EXPECT_TRUE(d.lotesTodasFases);
    EXPECT_TRUE(d.infoAdicional);
    // The flags are joined so that a single one left on is enough to fail.
    EXPECT_FALSE(d.tarefas || d.tipoFicha || d.opcoes || d.linkConfiguracao);

    // Phase 7 under system C gives a layout with no phase of its own: lots of all phases and the
    // financial option, but no tasks and no card type.
    const TLayoutFichaLote geral = LayoutFichaLote(QStringLiteral("C"), 7);
    EXPECT_TRUE(geral.lotesTodasFases && geral.opcoes && geral.apenasFinanceiras);
    EXPECT_FALSE(geral.tarefas || geral.infoAdicional || geral.tipoFicha || geral.linkConfiguracao);

    for (const char* sps : {"H", "T", "C"}) {
        const TLayoutFichaLote fase = LayoutFichaLote(QLatin1String(sps), 4);
        // Of the three systems, C is the one that does not offer the global sale of all phases;
        // the other options are the same for them.
        EXPECT_EQ(fase.vendaGlobalTodasFases, QLatin1String(sps) != QLatin1String("C")) << sps;
        EXPECT_FALSE(fase.lotesTodasFases);
        EXPECT_TRUE(fase.tarefas && fase.infoAdicional && fase.tipoFicha && fase.opcoes && fase.linkConfiguracao) << sps;
    }
    const TLayoutFichaLote mat = LayoutFichaLote(QStringLiteral("U"), 2);
    EXPECT_TRUE(mat.tarefas && mat.tipoFicha && mat.opcoes && mat.linkConfiguracao);
    EXPECT_FALSE(LayoutFichaLote(QStringLiteral("U"), 1).muda);
}

// --- Lots typed, productivity wording -------------------------------------------

TEST(LoteDigitado, VazioInexistenteEAceito) {
    // The second argument says whether the lot exists and the third carries its state. L-12 exists
    // in both of its cases: "A" is refused as empty and "F" is accepted, which an empty text
    // signals.
    EXPECT_EQ(ErroLoteDigitado("L-12", true, "A"), QStringLiteral("Não há entrada de leitões no lote \"L-12\". O lote está vazio."));
    EXPECT_EQ(ErroLoteDigitado("L-99", false, ""), QStringLiteral("Lote \"L-99\" não cadastrado."));
    EXPECT_EQ(ErroLoteDigitado("L-12", true, "F"), QString());
}

TEST(Produtividade, TextosPelaSelecaoEQuantidade) {
    const TTextosProdutividade m = TextosProdutividade(false, false);
    EXPECT_EQ(m.caixa, QStringLiteral("Mostrar no relatório as melhores matrizes"));
    // The mark %p is compared literally, at the place where the number belongs in the sentence,
    // and the two trailing spaces are part of the text.
    EXPECT_EQ(m.frase, QStringLiteral("Mostrar no relatório as %p melhores matrizes  "));
    EXPECT_EQ(m.sufixo, QStringLiteral("melhores matrizes"));
    const TTextosProdutividade p = TextosProdutividade(true, true);
    EXPECT_EQ(p.caixa, QStringLiteral("Mostrar no relatório as piores matrizes"));
    // By quantity the suffix is the bare wording; with both arguments true it starts with a
    // percent sign and puts the wording in parentheses.
    EXPECT_EQ(p.sufixo, QStringLiteral("% (piores matrizes)"));
}


}  // namespace
