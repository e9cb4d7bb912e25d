/*
 * Holds a fixed catalogue that tells, for each export code, which database table to read, how its
 * rows are selected and which columns go out under which field numbers. The t helper turns one
 * line of positional literals into a TTabela, and catalogo builds the map of them once, on first
 * use. Tabela looks a code up in that map, and the two tag functions go through Tabela for their
 * names. Passos gives the sequence of codes to visit, which includes one code the map does not
 * hold. The map is constant once built, so the functions can be called in any order.
 */
#include "central/CatalogoExportacao.h"

#include <map>

namespace CatalogoExportacao {

namespace {

// The arguments are matched by position alone. The two bools side by side and the run of four
// strings from colunaData to colunaPai can be swapped without the compiler noticing, so check a
// new row against this parameter list. For example, row 11 reads as table emrMonta, farm filter
// on, entity join off, date dtCobertura, key cdMonta, parent emrCobertura, parent column
// cdCobertura. An empty string marks a table or column that the row does not have.
TTabela t(int codigo, const char* plural, const char* singular, TSelecao selecao, const char* tabela, bool filtroGranja,
          bool juncaoEntidade, const char* colunaData, const char* chave, const char* tabelaPai, const char* colunaPai,
          bool soMultiplicador, TJuncao juncao, std::vector<TColuna> colunas) {
    TTabela r;
    r.codigo = codigo;
    // fromLatin1 turns each byte into one character, so these literals must stay plain ASCII: an
    // accented letter saved as UTF-8 takes two bytes and would come out as two wrong characters.
    // That is why the tags read "movimentacao" and "racoes", without accents. Plural names are not
    // unique either, since codes 13 and 26 are both "lancamentosRacao"; only the code identifies a
    // row.
    r.plural = QString::fromLatin1(plural);
    r.singular = QString::fromLatin1(singular);
    // Two rows may read the same table and differ here. Codes 13 and 26 both use
    // efabLancamentoRacao, but 13 selects by LancamentosRacaoUso and lists the phase and the lot,
    // while 26 selects by Generica and lists costs, the note and the entity.
    r.selecao = selecao;
    r.tabela = QString::fromLatin1(tabela);
    // False in six rows: 30, 32, 33, 34, 101 and 103. The column lists of those rows hold no farm
    // column either.
    r.filtroGranja = filtroGranja;
    // Each row that sets this also lists cdEntidade under field 17. The reverse does not hold: row
    // 1 lists cdEntidade with the flag off, and has a selecao of its own, Lotes.
    r.juncaoEntidade = juncaoEntidade;
    // In a row without a parent, a date column named here is also one of the row's own columns. In
    // a row with a parent it belongs to the parent instead: row 18 names dtInicioParto, which is
    // listed for emrParto in row 9 and is absent from the columns of emrLeitaoMULT. A query that
    // qualifies this name with the row's own table would therefore fail for such rows. Empty means
    // that the row names no date, as for lots, sows and breeds.
    r.colunaData = QString::fromLatin1(colunaData);
    // The key need not be among the columns. Rows 17, 20, 21, 22, 24, 25 and 29 name a key that
    // their column lists do not contain, so code that needs the key must take it from here and not
    // search colunas for it.
    r.chave = QString::fromLatin1(chave);
    // The parent table and its column are given together or both left empty. Where they are given,
    // the column is the key of the parent's own row and is also listed among the child's columns,
    // so one name serves both sides of the join: cdMovAnimais links row 20 to row 3.
    r.tabelaPai = QString::fromLatin1(tabelaPai);
    r.colunaPai = QString::fromLatin1(colunaPai);
    // Passos reads this flag to add the row for product code 12 alone. It is set in eight rows: 18
    // to 22, 24, 25 and 31.
    r.soMultiplicador = soMultiplicador;
    // Goes with the columns marked (false, true), so the two must be changed together. Only rows 9
    // and 102 have such columns, and only they set something other than Nenhuma. In row 9, six
    // piglet counts share field 36 and three more share field 37; in row 102, the two tokens share
    // field 54.
    r.juncao = juncao;
    // The vector came in by value, so moving it hands its storage to the result without copying
    // the column names again.
    r.colunas = std::move(colunas);
    return r;
}

// Columns marked (true, false) are record only; (false, true) share one field.
const std::map<int, TTabela>& catalogo() {
    // A static local is initialised on the first call, and the language makes concurrent first
    // callers wait until it is complete. This also lets another file's static initialiser call in
    // here without depending on the order in which files are initialised.
    static const std::map<int, TTabela> tabelas = [] {
        std::map<int, TTabela> m;
        // The vector is a temporary that lives until the loop ends, and its elements are not
        // const, so each one can be moved into the map. emplace keeps the first entry when a code
        // repeats and drops the later one without any error, so a new row needs a code of its own.
        // Codes 23 and 28 have no row. A row may have no columns at all, as 29 does, so readers of
        // colunas must accept an empty list.
        for (TTabela& tab : std::vector<TTabela>{
    t(1, "lotes", "lote", TSelecao::Lotes, "emrLote", true, false, "", "cdLote", "", "", false, TJuncao::Nenhuma,
      {{"cdLote", 3, true, false}, {"nmLote", 36}, {"flSituacao", 41}, {"flSituacao2", 42}, {"Obs", 50}, {"cdFaseCriacaoLote", 4}, {"cdEntidade", 17}, {"dtMediaNascimento", 28}, {"dtMediaNascimento2", 29}}),
    t(2, "notas", "nota", TSelecao::Generica, "evdNota", true, true, "dtNota", "cdNota", "", "", false, TJuncao::Nenhuma,
      {{"cdNota", 3}, {"nuNota", 50}, {"dtNota", 28}, {"vlTotalNota", 23}, {"Obs", 54}, {"dtRegistro", 29}, {"flTipoNota", 41}, {"flTipoPagamento", 42}, {"cdEntidade", 17}, {"serie", 48}, {"filial", 49}}),
    t(3, "movanimais", "movimentacao", TSelecao::Generica, "emrMovAnimais", true, true, "dtMovimentacao", "cdMovAnimais", "", "", false, TJuncao::Nenhuma,
      {{"cdMovAnimais", 3, true, false}, {"cdMovAnimais2", 4}, {"cdLote", 5}, {"cdFase", 6}, {"cdCausa", 7}, {"flTipo", 41}, {"flTipoVenda", 42}, {"dtRegistro", 28}, {"dtMovimentacao", 29}, {"qtAnimais", 8}, {"Peso", 23}, {"dtNascimento", 30}, {"cdRelacionado", 11}, {"cdFuncionario", 12}, {"Hora", 31}, {"flPalm", 43}, {"Valor", 24}, {"cdNota", 13}, {"cdEntidade", 17}, {"ListaLeitoes", 54}, {"flTipoVendaMULT", 48}, {"nuBaia", 35}, {"flRegistroPeso", 45}, {"cdGranja", 10}, {"cdLote2", 14}, {"cdSalaLote", 15}, {"cdSalaLote2", 16}, {"cdCargaAnimal", 18}, {"destinoSelecaoMult", 59}, {"gtaSelecaoMult", 36}, {"qtAnimaisPosAbate", 19}, {"flAcertoMaternidadeVandorel", 46}}),
    t(4, "reprodutores", "reprodutor", TSelecao::Generica, "emrReprodutor", true, true, "", "cdReprodutor", "", "", false, TJuncao::Nenhuma,
      {{"cdReprodutor", 3, true, false}, {"cdRaca", 6}, {"Id1", 36}, {"Id2", 37}, {"dtNascimento", 28}, {"dtEntrada", 29}, {"dtSaida", 30}, {"PesoEntrada", 23}, {"PesoSaida", 24}, {"vlCompra", 25}, {"vlVenda", 26}, {"flSituacao", 41}, {"flUtilizadoEmInseminacao", 42}, {"flEhSemen", 43}, {"flDescarte", 44}, {"cdMovAnimais", 7}, {"cdNota", 8}, {"dtRegistro", 31}, {"cdEntidade", 17}, {"nmAfixo", 53}, {"PBB", 38}, {"Nome", 50}, {"nuTetasE", 11}, {"nuTetasD", 12}, {"cdLeitao", 13}, {"IDPai", 39}, {"IDMae", 40}, {"NomePai", 51}, {"NomeMae", 52}, {"CodPaisNascimento", 48}, {"CodGranjaNascimento", 35}, {"flTipoSemen", 46}, {"flMachoEmprestado", 47}}),
    t(5, "matrizes", "matriz", TSelecao::Generica, "emrMatriz", true, true, "", "cdMatriz", "", "", false, TJuncao::Nenhuma,
      {{"cdMatriz", 3, true, false}, {"cdRaca", 6}, {"Id1", 36}, {"Id2", 37}, {"dtNascimento", 28}, {"dtEntrada", 29}, {"dtSaida", 30}, {"PesoEntrada", 23}, {"PesoSaida", 24}, {"vlCompra", 25}, {"vlVenda", 26}, {"nuCiclos", 7}, {"CicloEntrada", 8}, {"flEstadoReprodutivo", 41}, {"flSituacao", 42}, {"flMaeDeLeite", 43}, {"flMotivoEntrada", 44}, {"flDescarte", 45}, {"cdNota", 9}, {"cdMovAnimais", 10}, {"dtPrimeiraCobertura", 31}, {"dtRegistro", 32}, {"cdEntidade", 17}, {"PBB", 38}, {"Nome", 50}, {"nuTetasE", 11}, {"nuTetasD", 12}, {"cdLeitao", 13}, {"IDPai", 39}, {"IDMae", 40}, {"NomePai", 51}, {"NomeMae", 52}, {"CodPaisNascimento", 48}, {"CodGranjaNascimento", 35}, {"flLactanteCoberta", 46}, {"dtCobertCompra", 33}, {"flCompraGestante", 47}, {"cdSala", 14}}),
    t(6, "coberturas", "cobertura", TSelecao::Generica, "emrCobertura", true, false, "dtCobertura", "cdCobertura", "", "", false, TJuncao::Nenhuma,
      {{"cdCobertura", 3, true, false}, {"cdMatriz", 4}, {"cdReprodutor", 5}, {"cdFuncionario", 6}, {"dtRegistro", 28}, {"dtCobertura", 29}, {"horaCobertura", 30}, {"Ciclo", 7}, {"flMaeDeLeite", 41}, {"PesoMatriz", 23}, {"EspessuraToucinhoMatriz", 24}, {"IDCobertura", 8}, {"flInseminacao", 42}, {"Obs", 50}, {"flPalm", 43}, {"cdCruzamento", 9}, {"nuComunicado", 34}, {"flCompraGestante", 44}, {"flCobertaNaLactacao", 45}, {"cdSala", 10}, {"nuBaia", 35}, {"scoreCorporal", 12}, {"cdGrupoCobertura", 13}}),
    t(7, "ocorrencias", "ocorrencia", TSelecao::Ocorrencias, "emrOcorrencia", true, false, "dtOcorrencia", "cdOcorrencia", "", "", false, TJuncao::Nenhuma,
      {{"cdOcorrencia", 3, true, false}, {"cdTipoOcorrencia", 4}, {"cdCausa", 5}, {"cdCobertura", 6}, {"cdMatriz", 7}, {"cdReprodutor", 8}, {"flAnimal", 41}, {"dtRegistro", 28}, {"dtOcorrencia", 29}, {"CioMarra", 9}, {"cdRelacaoAjustada", 10}, {"Obs", 50}, {"flPalm", 42}}),
    t(8, "vendas", "venda", TSelecao::Generica, "emrVenda", true, true, "dtVenda", "cdVenda", "", "", false, TJuncao::Nenhuma,
      {{"cdVenda", 3, true, false}, {"flAnimal", 41}, {"cdMatriz", 4}, {"cdReprodutor", 5}, {"dtRegistro", 28}, {"dtVenda", 29}, {"PesoSaida", 23}, {"Valor", 24}, {"cdOcorrencia", 6}, {"cdNota", 7}, {"cdEntidade", 17}, {"cdCausa", 8}, {"cdCargaAnimal", 9}, {"flTipo", 42}}),
    t(9, "partos", "parto", TSelecao::Generica, "emrParto", true, false, "dtInicioParto", "cdParto", "", "", false, TJuncao::CadaUmComCerquilha,
      {{"cdParto", 3, true, false}, {"cdFuncionario", 4}, {"cdSala", 5}, {"cdCobertura", 6}, {"cdTipoParto", 7}, {"cdMatriz", 8}, {"dtRegistro", 28}, {"dtInicioParto", 29}, {"dtFimParto", 30}, {"horaInicioParto", 31}, {"horaFimParto", 32}, {"PesoMatriz", 23}, {"EspessuraToucinhoMatriz", 24}, {"PesoLeitegada", 25}, {"nuVivo", 36, false, true}, {"nuDoado", 36, false, true}, {"nuRecebido", 36, false, true}, {"nuNatimorto", 36, false, true}, {"nuMumificado", 36, false, true}, {"nuMortoAoNascer", 36, false, true}, {"nuLeitoesAbaixo", 37, false, true}, {"nuLeitoesEntre", 37, false, true}, {"nuLeitoesAcima", 37, false, true}, {"PesoMedioNascimento", 26}, {"dtMediaNascimento", 33}, {"Obs", 50}, {"Ciclo", 15}, {"cdMovAnimais", 16}, {"flPalm", 41}, {"nuComunicadoNascimento", 20}, {"nuFemea", 18}, {"nuMacho", 19}, {"nuBaia", 35}, {"scoreCorporal", 10}, {"cdHistLoteAssuvel", 11}, {"cdLote", 12}, {"flIdentificacao", 42}, {"duracao", 34}, {"flLeitegadaAbate", 43}}),
    t(10, "movimentacoesMaternidade", "movimentacao", TSelecao::Generica, "emrMovMaternidade", true, false, "dtMovimentacao", "cdMovMaternidade", "", "", false, TJuncao::Nenhuma,
      {{"cdMovMaternidade", 3, true, false}, {"dtRegistro", 28}, {"dtMovimentacao", 29}, {"cdPartoOrigem", 4}, {"cdPartoDestino", 5}, {"qtAnimais", 6}, {"Peso", 23}, {"flMaeDeLeite", 41}, {"dtMediaNascimento", 30}, {"PesoMedioNascimento", 24}, {"flPalm", 42}, {"ListaLeitoes", 54}, {"cdDesmame", 7}}),
    t(11, "montas", "monta", TSelecao::JuncaoPai, "emrMonta", true, false, "dtCobertura", "cdMonta", "emrCobertura", "cdCobertura", false, TJuncao::Nenhuma,
      {{"cdMonta", 3, true, false}, {"cdCobertura", 4}, {"cdReprodutor", 5}, {"cdFuncionario", 6}, {"dtMonta", 28}, {"horaMonta", 29}, {"flInseminacao", 41}, {"nuMonta", 7}, {"dtRegistro", 30}}),
    t(12, "lancamentosVacina", "lancamento", TSelecao::Generica, "emrLancamentoVacina", true, true, "dtLancamento", "cdLancamentoVacina", "", "", false, TJuncao::Nenhuma,
      {{"cdLancamentoVacina", 3}, {"cdVacina", 4}, {"cdFase", 5}, {"cdLote", 6}, {"dtRegistro", 28}, {"dtLancamento", 29}, {"qtVacina", 23}, {"flTipoAnimal", 41}, {"flTipoLancamento", 42}, {"vlCustoAtual", 24}, {"vlUnitario", 25}, {"nuDocumento", 35}, {"cdNota", 9}, {"cdEntidade", 17}}),
    t(13, "lancamentosRacao", "lancamento", TSelecao::LancamentosRacaoUso, "efabLancamentoRacao", true, false, "dtLancamento", "cdLancamentoRacao", "", "", false, TJuncao::Nenhuma,
      {{"cdLancamentoRacao", 3}, {"cdRacao", 4}, {"cdFase", 5}, {"cdLote", 6}, {"dtRegistro", 28}, {"dtLancamento", 29}, {"qtRacao", 23}}),
    t(14, "historicosLote", "historico", TSelecao::Generica, "emrHistoricoLote", true, false, "", "cdHistoricoLote", "", "", false, TJuncao::Nenhuma,
      {{"cdHistoricoLote", 3}, {"cdLote", 4}, {"cdFase", 5}, {"dtEntrada", 28}, {"dtSaida", 29}}),
    t(15, "desmames", "desmame", TSelecao::Generica, "emrDesmame", true, false, "dtDesmame", "cdDesmame", "", "", false, TJuncao::Nenhuma,
      {{"cdDesmame", 3, true, false}, {"cdMatriz", 4}, {"cdLote", 5}, {"cdCobertura", 6}, {"cdFuncionario", 7}, {"dtRegistro", 28}, {"dtDesmame", 29}, {"nuDesmamado", 8}, {"nuRecebido", 9}, {"nuDoado", 10}, {"nuMorto", 11}, {"PesoLeitegada", 23}, {"PesoMatriz", 24}, {"EspessuraToucinhoMatriz", 25}, {"flDesmameParcial", 41}, {"Obs", 50}, {"Ciclo", 12}, {"cdMovAnimais", 13}, {"flGeradoAutomaticamente", 42}, {"flPalm", 43}, {"cdSala", 14}, {"nuBaia", 35}, {"scoreCorporal", 16}, {"nuDesclassificado", 17}}),
    t(16, "infoVendasLeitoes", "infoVendaLeitao", TSelecao::InfoVendaLeitoes, "emrInfoVendaLeitao", true, false, "dtMovimentacao", "cdInfoVendaLeitao", "emrMovAnimais", "cdMovAnimais", false, TJuncao::Nenhuma,
      {{"cdInfoVendaLeitao", 3}, {"PesoCarcacas", 23}, {"PercCarneMagra", 24}, {"PercBonificacao", 25}, {"cdMovAnimais", 4}}),
    t(17, "lancamentosVacinaAnimal", "lancamento", TSelecao::VacinaAnimal, "emrLancamentoVacinaAnimal", true, false, "dtLancamento", "cdLancametoVacinaAnimal", "emrLancamentoVacina", "cdLancamentoVacina", false, TJuncao::Nenhuma,
      {{"cdLancamentoVacina", 3}, {"cdMatriz", 4}, {"cdReprodutor", 5}, {"qtVacina", 23}}),
    t(18, "leitoes", "leitao", TSelecao::JuncaoPai, "emrLeitaoMULT", true, false, "dtInicioParto", "cdLeitao", "emrParto", "cdParto", true, TJuncao::Nenhuma,
      {{"cdLeitao", 3}, {"Id1", 36}, {"Id2", 37}, {"Sexo", 41}, {"NomeLeitao", 50}, {"flTipoAnimal", 42}, {"PesoNascimento", 23}, {"PesoDesmame", 24}, {"cdParto", 4}, {"cdPartoAtual", 5}, {"cdDesmame", 6}, {"cdLote", 7}, {"cdFase", 8}, {"flSituacao", 43}, {"cdCruzamento", 9}, {"dtNascimento", 28}, {"nuTetasE", 10}, {"nuTetasD", 11}, {"flInspecao", 44}, {"cdUltimaInspecao", 12}, {"PesoVenda", 25}, {"PesoCompra", 26}, {"nuBaia", 35}, {"cdRaca", 14}, {"cdSala", 13}, {"nuComunicadoNascimento", 15}, {"NomePai", 51}, {"NomeMae", 52}, {"dtEliminacao", 29}}),
    t(19, "inspecoesLeitao", "inspecao", TSelecao::Generica, "emrInspecaoMult", true, false, "dtInspecao", "cdInspecao", "", "", true, TJuncao::Nenhuma,
      {{"cdInspecao", 3}, {"cdLeitao", 4}, {"cdFase", 5}, {"dtInspecao", 28}, {"cdFuncionario", 6}, {"nuTetasE", 7}, {"nuTetasD", 8}, {"Peso", 23}, {"Id", 36}, {"flInspecao", 41}, {"cdCausa", 9}, {"cdSala", 10}, {"cdLote", 11}, {"dtRegistro", 29}, {"Obs", 54}, {"cdLoteDestino", 13}, {"cdMovAnimais", 14}, {"nuBaia", 35}, {"cdInspetor", 15}, {"cdHistLoteAssuvel", 16}, {"cdHistLoteAssuvel2", 17}, {"cdCausaMULT", 18}, {"GPD", 24}, {"cdCategoriaLeitao", 19}}),
    t(20, "mortesLeitao", "morte", TSelecao::JuncaoPai, "emrMorteLeitaoMULT", true, false, "dtMovimentacao", "IDREGISTRO", "emrMovAnimais", "cdMovAnimais", true, TJuncao::Nenhuma,
      {{"cdLeitao", 3}, {"cdFase", 4}, {"cdMovAnimais", 5}}),
    t(21, "vendasLeitao", "venda", TSelecao::JuncaoPai, "emrVendaLeitaoMULT", true, false, "dtMovimentacao", "IDREGISTRO", "emrMovAnimais", "cdMovAnimais", true, TJuncao::Nenhuma,
      {{"cdLeitao", 3}, {"cdFase", 4}, {"cdMovAnimais", 5}}),
    t(22, "movimentacoesMaternidadeLeitoes", "movMaternidade", TSelecao::JuncaoPai, "emrMovMaternidadeMULT", true, false, "dtMovimentacao", "IDREGISTRO", "emrMovMaternidade", "cdMovMaternidade", true, TJuncao::Nenhuma,
      {{"cdMovMaternidade", 3}, {"cdLeitao", 4}}),
    t(24, "transfFaseLeitoes", "transf", TSelecao::JuncaoPai, "emrTransfFaseLeitaoMULT", true, false, "dtMovimentacao", "IDREGISTRO", "emrMovAnimais", "cdMovAnimais", true, TJuncao::Nenhuma,
      {{"cdLeitao", 3}, {"cdMovAnimais", 4}, {"cdFaseDestino", 5}, {"Peso", 23}}),
    t(25, "transfLoteLeitoes", "transf", TSelecao::JuncaoPai, "emrTransfLoteLeitaoMULT", true, false, "dtMovimentacao", "IDREGISTRO", "emrMovAnimais", "cdMovAnimais", true, TJuncao::Nenhuma,
      {{"cdLeitao", 3}, {"cdMovAnimais", 4}, {"cdFase", 5}}),
    t(26, "lancamentosRacao", "lancamento", TSelecao::Generica, "efabLancamentoRacao", true, true, "dtLancamento", "cdLancamentoRacao", "", "", false, TJuncao::Nenhuma,
      {{"cdLancamentoRacao", 3}, {"cdRacao", 4}, {"cdComposicaoRacao", 5}, {"vlCustoAtual", 23}, {"dtLancamento", 28}, {"qtRacao", 24}, {"vlUnitario", 25}, {"flTipoLancamento", 41}, {"cdOrigemLancamento", 6}, {"cdNota", 8}, {"dtRegistro", 29}, {"cdEntidade", 17}}),
    t(27, "lancamentosMaterial", "lancamento", TSelecao::Generica, "emrLancamentoMaterial", true, true, "dtLancamento", "cdLancamentoMaterial", "", "", false, TJuncao::Nenhuma,
      {{"cdLancamentoMaterial", 3}, {"cdMaterial", 4}, {"cdFase", 5}, {"cdLote", 6}, {"dtRegistro", 28}, {"dtLancamento", 29}, {"qtMaterial", 23}, {"flTipoLancamento", 41}, {"vlCustoAtual", 24}, {"vlUnitario", 25}, {"cdNota", 7}, {"cdLancamentoMaterialOrigem", 8}, {"cdConta", 9}, {"cdEntidade", 17}}),
    t(29, "metas", "meta", TSelecao::Metas, "emrMetaSuino", true, false, "", "cdMetaSuino", "", "", false, TJuncao::Nenhuma,
      {}),
    t(30, "racas", "raca", TSelecao::Generica, "emrRaca", false, false, "", "cdRaca", "", "", false, TJuncao::Nenhuma,
      {{"cdRaca", 3, true, false}, {"nmRaca", 36}, {"flSituacao", 41}, {"flIntegradora", 42}, {"letra", 48}, {"siglaAssuvel", 49}, {"codMarca", 4}, {"cdMarcaAssuvel", 5}, {"siglaProduto", 37}}),
    t(31, "cruzamentos", "cruzamento", TSelecao::Generica, "emrCruzamentoMULT", true, false, "", "cdCruzamento", "", "", true, TJuncao::Nenhuma,
      {{"cdCruzamento", 3}, {"cdRacaFemea", 4}, {"cdRacaMacho", 5}, {"flSelecao", 41}, {"flIdentificacao", 42}, {"cdProduto", 6}, {"flIntegradora", 43}, {"FormatoID", 36}, {"TamanhoID", 7}, {"flSituacao", 44}, {"flTipo", 45}}),
    t(32, "vacinasMedicamentos", "vacinaMedicamento", TSelecao::Generica, "emrVacina", false, false, "", "cdVacina", "", "", false, TJuncao::Nenhuma,
      {{"cdVacina", 3, true, false}, {"nmVacina", 59}, {"flTipo", 41}, {"unidadeConsumo", 36}, {"unidadeCompra", 37}, {"relacaoUnidade", 4}, {"flReproducao", 42}, {"flMaternidade", 43}, {"flPreCreche", 44}, {"flCreche", 45}, {"flRecria", 46}, {"flTerminacao", 47}, {"flSituacao", 56}, {"nuDiasCarencia", 5}, {"flIntegradora", 57}, {"flMaternidadeTipoVacina", 58}, {"nmPrincipioAtivo", 38}}),
    t(33, "racoes", "racao", TSelecao::Generica, "efabRacao", false, false, "", "cdRacao", "", "", false, TJuncao::Nenhuma,
      {{"cdRacao", 3, true, false}, {"nmRacao", 59}, {"cdGrupoRacao", 4}, {"flIntegradora", 41}}),
    t(34, "ingredientes", "ingrediente", TSelecao::Generica, "efabIngrediente", false, false, "", "cdIngrediente", "", "", false, TJuncao::Nenhuma,
      {{"cdIngrediente", 3, true, false}, {"nmIngrediente", 59}, {"cdGrupoIngrediente", 4}, {"flIntegradora", 41}, {"nmPrincipioAtivo", 36}, {"nuDiasCarencia", 5}}),
    t(101, "configIntegradora", "configIntegradora", TSelecao::Generica, "emrConfigIntegradora", false, false, "", "nmIntegradora", "", "", false, TJuncao::Nenhuma,
      {{"flExportarDados", 41}, {"nmExportador", 59}, {"DataScript", 28}, {"nmIntegradora", 36}}),
    t(102, "integracoes", "integracao", TSelecao::Integracoes, "emrIntegracaoSistemaGranja", true, false, "", "cdIntegracaoSistemaGranja", "", "", false, TJuncao::ParComCerquilha,
      {{"cdIntegracaoSistemaGranja", 3}, {"cdIntegracaoSistema", 4}, {"nmUsuario", 59}, {"deSenha", 60}, {"accessToken", 54, false, true}, {"refreshToken", 54, false, true}, {"dtAtivacaoIntegracao", 28}, {"dtUltimaAlteracaoToken", 29}, {"dtDesativacaoIntegracao", 30}, {"flSituacao", 41}, {"flTermoAceite", 42}}),
    t(103, "usuarios", "usuario", TSelecao::Usuarios, "evdUsuario", false, false, "", "cdUsuario", "", "", false, TJuncao::Nenhuma,
      {{"cdUsuario", 3}, {"cdSistema", 4}, {"nmUsuario", 59}, {"email", 60}, {"flAtivo", 41}, {"flPermissaoAcessoPremiale", 42}}),
             })
            m.emplace(tab.codigo, std::move(tab));
        return m;
    }();
    // Returned by reference, so callers share the one map and the addresses of its entries stay
    // valid until the program's static objects are destroyed.
    return tabelas;
}

}  // namespace

// Answers null for a code without a row, and callers must test for it, because Passos itself
// yields such a code: 0. The pointer refers to the shared catalogue, so it must not be deleted,
// and it can be kept between calls.
const TTabela* Tabela(int codigo) {
    const auto& c = catalogo();
    // find is used because operator[] would insert an empty entry for an unknown code, and does
    // not compile on a const map.
    const auto it = c.find(codigo);
    return it == c.end() ? nullptr : &it->second;
}

// Always gives some text, never an empty result for an unknown code: 5 gives "matrizes", while 0
// or 23 gives "INDEFINIDA". To learn whether a code exists, call Tabela, not this.
QString TagPlural(int codigo) {
    const TTabela* tab = Tabela(codigo);
    return tab ? tab->plural : QStringLiteral("INDEFINIDA");
}

// Falls back in the same way as TagPlural. The singular is written out in each row and not derived
// from the plural, as "leitoes" and "leitao" show. Several rows share one: 24 and 25 both answer
// "transf".
QString TagSingular(int codigo) {
    const TTabela* tab = Tabela(codigo);
    return tab ? tab->singular : QStringLiteral("INDEFINIDA");
}

std::vector<int> Passos(int codigoProduto) {
    // These steps are common to every product. Parents come before the rows that join to them: 3
    // before 16, 6 before 11, and 12 before 17. Keep that order when adding a code if the reader
    // of the output relies on meeting the parent first.
    std::vector<int> passos{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    // Walking the map gives ascending codes, so product code 12 gets 18, 19, 20, 21, 22, 24, 25
    // and 31 at this point, and 31 therefore comes before 26. Their parents, rows 3, 9 and 10, are
    // already in the list. A new row with soMultiplicador set is picked up here by itself and must
    // not also be written into the fixed lists, or it would be visited twice.
    if (codigoProduto == 12)
        for (const auto& [codigo, tab] : catalogo())
            if (tab.soMultiplicador) passos.push_back(codigo);
    // A new row without soMultiplicador has to be added by hand to this list or the first one,
    // otherwise no product visits it. The 0 between 27 and 29 has no row: Tabela answers null for
    // it, so whoever walks the steps must deal with it before using the pointer. The result has 28
    // steps for most products and 36 for product code 12, whose steps cover each of the 35
    // catalogue rows once, plus the 0.
    passos.insert(passos.end(), {26, 27, 0, 29, 30, 32, 33, 34, 101, 102, 103});
    return passos;
}

}  // namespace CatalogoExportacao
