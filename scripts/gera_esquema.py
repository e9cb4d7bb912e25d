#!/usr/bin/env python3
"""Writes the table DDL of the farm database from the schema inventory (a markdown file of tables and columns).

Run once when the inventory changes:
    scripts/gera_esquema.py <inventory.md>
It writes share/scripts/Esquema/Tabelas.sql, Indices.sql, ChavesEstrangeiras.sql, Geradores.sql and the
checklist tests/core/db/dados/inventario.md (the inventory's table and column cells, without references) that
the schema test compares the created database against. The generated files are committed and reviewed; the
judgement calls (types, keys, references, multi-table sections) live in the tables below.
"""
import re
import sys
from collections import OrderedDict
from pathlib import Path

RAIZ = Path(__file__).resolve().parent.parent
SAIDA = RAIZ / "share" / "scripts" / "Esquema"
CHECKLIST = RAIZ / "tests" / "core" / "db" / "dados" / "inventario.md"

CODIGO = re.compile(r"^(I|N|D|DT|TS|H|C1|T|T\(\d+\)|M|B)$")
TEXTO_PADRAO = "VARCHAR(100)"

# Widths where Parts disagree: the larger one.
LARGURAS = {
    ("emrCausa", "nmCausa"): 60, ("evdMunicipio", "CEPPadrao"): 8, ("evdUsuario", "deSenha"): 100,
    ("emrLote", "nmLote"): 30, ("emrEstoqueMatrizSituacaoIdeal", "Ciclo"): 50, ("emrEmpresa", "nmEmpresa"): 60,
    ("emrTarefaPlanilhaTrabalho", "nmTarefa"): 60, ("evdLog", "deInfo"): 255, ("evdUsuario", "nmUsuario"): 30,
}
# Columns that hold long texts.
TEXTOS_LONGOS = {"Observacao", "deTermoAceite", "informacao", "ListaAnimais", "ListaLeitoes", "Obs", "deObservacao",
                 "nuSerie", "accessToken", "refreshToken"}
# Explicit types where the evidence gives none or a different one is needed.
TIPOS = {
    ("evdUsuario", "flCifrada"): "INTEGER",
    ("emrPlanilhaTrabalho", "flAnimal"): "VARCHAR(2)",  # 'G1': pregnant sows of first parity
    ("evdUsuario", "flAtivo"): "VARCHAR(1) DEFAULT 'S'",
    ("emrEmpresa", "flNuIntervaloMontas"): "INTEGER",
    ("emrEmpresa", "nuDiasBanda"): "VARCHAR(10)",
    ("emrRaca", "cdBDPorcRaca"): "VARCHAR(20)",
    ("emrCausa", "cdBDPorcCausaLeitao"): "VARCHAR(20)", ("emrCausa", "cdBDPorcCausaReprod"): "VARCHAR(20)",
    ("EVDLOGPERFORMANCE", "dtregistro"): "VARCHAR(19)",
    ("EMRHISTORICORELATORIO", "DTREGISTRO"): "VARCHAR(19)",
    ("EMRHISTORICORELATORIO", "UUID"): "VARCHAR(38)",
    ("evdConfigRelGraf", "CorSerie1"): "VARCHAR(20)", ("evdConfigRelGraf", "CorSerie2"): "VARCHAR(20)",
    ("evdConfigRelGraf", "CorSerie3"): "VARCHAR(20)", ("evdConfigRelGraf", "CorSerie4"): "VARCHAR(20)",
    ("evdConfigRelGraf", "CorSerie5"): "VARCHAR(20)", ("evdConfigRelGraf", "CorSerie6"): "VARCHAR(20)",
    ("emrMovAnimais", "nuBaia"): "VARCHAR(10)",
    ("emrCobertura", "flPalm"): "VARCHAR(1)", ("evdItemAcesso", "flTipoItemAcesso"): "VARCHAR(1)",
    ("emrParto", "nuBaia"): "VARCHAR(10)", ("emrDesmame", "nuBaia"): "VARCHAR(10)",
    ("emrLancamentoVacinaAnimal", "cdLancametoVacinaAnimal"): "INTEGER",
    ("evdHistoricoSQL", "created"): "TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    ("EVDUSUARIOCONEXAOBD", "DTCONEXAOBDSAIDA"): "TIMESTAMP",
    ("efabLancamentoRacao", "dtRegistro"): "TIMESTAMP",
    ("emrParto", "Duracao"): None,  # computed, written after the table's columns
    ("evdFiltroMovFinanceira", "dias"): "VARCHAR(10)",
    ("emrMetaTaxaRetencao", "cdEmpresa"): "INTEGER",
    ("emrDatas", "data"): "DATE",
}
# Defaults the program relies on (columns a writer leaves out).
PADROES = {
    "efabConfig": {"flControlaEstoqueI": "'S'", "flControlaEstoqueR": "'S'", "flControlaEstoqueN": "'S'",
                   "flVendeI": "'N'", "nuDecimaisQtdade": "3", "nuDecimaisValor": "3", "xMesesCusto": "6",
                   "xMesesCustosExtras": "6", "flCusto": "'P'", "flMostraValor": "'U'", "flSugerirCusto": "'N'",
                   "flUsaCustosExtras": "'N'", "flBloqProducaoRacao": "'S'"},
    "EVDLOGPERFORMANCE": {"flenviadoorbis": "'N'"},
    "emrConfig": {"FLBDMANUTENCAO": "'N'"},
    "emrEmpresa": {"flLocalizacao": "'N'"},
    "emrDatas": {"flSemAtualizada": "1"},
    # One-row tables: the row is row 1, so a second one cannot slip in.
    "emrRelease": {"IDREGISTRO": "1"}, "emrConfig": {"IDREGISTRO": "1"}, "evdPersonalizaRel": {"IDREGISTRO": "1"},
    "evdConfGraficoBase": {"IDREGISTRO": "1"},
}

# Columns the inventory leaves to the implementer.
EXTRAS = {"emrEstoqueMatrizSituacaoIdeal": [("peIdeal", "DOUBLE PRECISION")]}

# Keys of the tables whose section does not give a single "Key `x`" (natural keys where the data is unique,
# otherwise a surrogate IDREGISTRO filled by the database).
CHAVES = {
    "evdAcessoUsuario": ["cdUsuario", "cdItemAcesso"],
    "EVDUSUARIOCONEXAOBD": ["IDCONEXAOBD"],
    "emrContaRateioFase": ["cdConta", "cdEmpresa"],
    "emrPercentualVenda": ["cdEmpresa", "flTipo"],
    "emrDias": ["Mes", "Dia"],
    "emrDesmameRelatorio": ["cdMatriz", "Ciclo"],
    "emrRelatorioFavoritos": ["cdEmpresa", "cdUsuario", "cdRelatorio"],
    "emrMetaTaxaRetencao": ["cdEmpresa"],
    "evdConfigIntervalo": ["tipo", "cdIntervalo"],
    "emrPainelPeriodo": ["cdEmpresa", "cdUsuario"],
    "emrPainelGrafico": ["cdEmpresa", "cdUsuario", "cdFase"],
    "efabConfig": ["cdConfig"],
    "efabFiltroBasico": ["cdFiltroBasico"],
    "efabEmpresa": ["cdEmpresa"],
    "emrConfigIntegradora": ["nmIntegradora"],
    "emrControleTelasIntegradora": ["nmTela"],
    "emrLancamentoVacinaAnimal": ["cdLancametoVacinaAnimal"],
    "ecusConfigImportaUlmbrook": ["cdEmpresa"],
    "ecusPeltrinConfig": ["cdEmpresa"],
    "econResumoMatriz": ["cdMatriz"],
    "ECONMORTESPARTOS": ["cdParto"],
    "ECONDESMAMESPARCIAIS": ["cdCobertura"],
    "emrPercentualVendaX": [],
}
# Tables keyed by a surrogate IDREGISTRO (no unique column set is guaranteed by the writers).
SURROGADAS = {"emrConfig", "emrRelease", "evdPersonalizaRel", "evdConfGraficoBase", "emrGrupoFichaMatriz",
              "emrGrupoFormularioMarra", "EmrRelatorioPalm", "emrExportacaoCentral", "efabAuxPendencias",
              "emrLancamentoVacinaLeitao", "emrHistoricoClassificacaoLote", "emrConfigRelDesempAgrup",
              "emrConfigRelDesempLote", "emrConfigRelFichaLote", "ecusImportarExportarDrosella",
              "ecusSolveniaColunaSemanal", "ecusSolveniaMetaReproducao", "ecusSolveniaMetaSemanal",
              "ecusSolveniaPrecoProduto", "ecusOrvistoCamposRelHistFemeas", "ecusRegraSendral",
              "emrMorteLeitaoMult", "emrVendaLeitaoMult", "emrTransfFaseLeitaoMult", "emrTransfLoteLeitaoMult",
              "emrMovMaternidadeMult", "emrCompraLeitaoMult", "emrGrupoFormularioSalaMult", "efarConfig",
              "efarEstoqueMinimoProduto", "emrLogAlteracaoRacaoMistura", "efarComposicao", "efabIngredienteQualidade",
              "efabLancIngredItemQualid", "evdEntidadeTipo", "evdAuxEstoqueCustoVacina", "emrLancamentoMistura",
              "emrFormulaMistura"}

# Names longer than Firebird allows.
RENOMEADAS = {"ecusOrvistoCamposRelHistoricoFemeas": "ecusOrvistoCamposRelHistFemeas"}

# Multi-table sections and tables without named columns: columns given per table here.
# Each entry: table -> [(column, type)]; the first column(s) listed in CHAVES/KEY are the key.
MANUAIS = {
    "evdPais": [("cdPais", "INTEGER"), ("nmPais", "VARCHAR(30)")],
    "evdUF": [("cdUF", "INTEGER"), ("cdPais", "INTEGER"), ("nmUF", "VARCHAR(50)"), ("Sigla", "VARCHAR(2)")],
    "evdMunicipio": [("cdMunicipio", "INTEGER"), ("cdUF", "INTEGER"), ("nmMunicipio", "VARCHAR(50)"),
                     ("CEPPadrao", "VARCHAR(8)")],
    "emrTabelaCrescimento": [("cdTabelaCrescimento", "INTEGER"), ("cdEmpresa", "INTEGER"), ("Semana", "INTEGER"),
                             ("Dias", "INTEGER"), ("Peso", "DOUBLE PRECISION"), ("GPD", "DOUBLE PRECISION"),
                             ("Consumo", "DOUBLE PRECISION")],
    "emrTabelaCrescimentoPorDia": [("cdTabelaCrescimentoPorDia", "INTEGER"), ("cdEmpresa", "INTEGER"),
                                   ("Semana", "INTEGER"), ("Dias", "INTEGER"), ("GPD", "DOUBLE PRECISION"),
                                   ("Consumo", "DOUBLE PRECISION")],
    "emrClassificacaoLote": [("cdClassificacaoLote", "INTEGER"), ("nmClassificacaoLote", "VARCHAR(60)")],
    "emrHistoricoClassificacaoLote": [("cdEmpresa", "INTEGER"), ("cdLote", "INTEGER"), ("cdFase", "INTEGER"),
                                      ("cdClassificacaoLote", "INTEGER"), ("dtClassificacao", "DATE")],
    "emrMarcaGaldren": [("cdMarcaGaldren", "INTEGER"), ("nmMarcaGaldren", "VARCHAR(60)")],
    "emrRacaGaldren": [("cdRaca", "VARCHAR(60)"), ("nmRaca", "VARCHAR(60)")],
    "emrCamposRelDesempAgrup": [("cdCampo", "INTEGER"), ("cdFase", "INTEGER"), ("grupo", "VARCHAR(100)"),
                                ("ordemGrupo", "INTEGER"), ("ordemDentroDogrupo", "INTEGER"),
                                ("descricao", "VARCHAR(100)"), ("flNegrito", "VARCHAR(1)"),
                                ("DiplayFormat", "VARCHAR(30)"), ("DataField", "VARCHAR(60)"),
                                ("flSomaTotal", "VARCHAR(1)"), ("nmMetaSuino", "VARCHAR(60)")],
    "emrCamposRelDesempLote": [("cdCampo", "INTEGER"), ("Grupo", "VARCHAR(100)"), ("ordemGrupo", "INTEGER"),
                               ("nmCampoRel", "VARCHAR(60)"), ("nmCampo", "VARCHAR(60)"),
                               ("Descricao", "VARCHAR(100)"), ("flAlinhamento", "INTEGER"), ("tamanho", "INTEGER"),
                               ("DisplayFormat", "VARCHAR(30)"), ("flTemSomatorio", "VARCHAR(1)")],
    "emrCamposRelFichaLote": [("cdCampo", "INTEGER"), ("descricao", "VARCHAR(100)"), ("ordemGrupo", "INTEGER"),
                              ("Grupo", "VARCHAR(100)")],
    "emrConfigRelDesempAgrup": [("cdCampo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdFase", "INTEGER"),
                                ("descricao", "VARCHAR(100)"), ("ordem", "INTEGER")],
    "emrConfigRelDesempLote": [("cdCampo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdFase", "INTEGER"),
                               ("descricao", "VARCHAR(100)"), ("ordem", "INTEGER")],
    "emrConfigRelFichaLote": [("cdCampo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdFase", "INTEGER"),
                              ("descricao", "VARCHAR(100)"), ("ordem", "INTEGER")],
    "evdFormulario": [("cdFormulario", "INTEGER"), ("stTitulo", "VARCHAR(100)")],
    "evdFormularioCampo": [("cdFormulario", "INTEGER"), ("cdFormularioCampo", "INTEGER"), ("cdEmpresa", "INTEGER"),
                           ("stCaptionGrupo", "VARCHAR(100)"), ("stCaption", "VARCHAR(100)"),
                           ("stField", "VARCHAR(60)"), ("stDescricao", "VARCHAR(255)"),
                           ("stValorExemplo", "VARCHAR(100)"), ("nuLarguraMinima", "INTEGER"),
                           ("nuPercentLargura", "INTEGER"), ("nuFrequenciaLinha", "INTEGER"),
                           ("nuGrupoVisivel", "INTEGER"), ("flObrigatorio", "VARCHAR(1)"),
                           ("flVisivelInterface", "VARCHAR(1)"), ("flVisivelImpressao", "VARCHAR(1)")],
    "emrModeloFormularioLote": [("cdModelo", "INTEGER"), ("nmModelo", "VARCHAR(60)")],
    "emrConfigFormularioLote": [("cdModelo", "INTEGER"), ("cdConfigFormularioLote", "INTEGER"),
                                ("stGrupo", "VARCHAR(60)")]
                               + [(f"nuLinhas{i}", "INTEGER") for i in range(3, 7)]
                               + [(f"flVisivel{i}", "VARCHAR(1)") for i in range(3, 7)],
    "evdConfGraficoBase": [("DataInicial", "DATE"), ("DataFinal", "DATE")],
    "evdConfGraficoPeriodo": [("cdBotaoFase", "INTEGER"), ("cdItemId", "INTEGER"), ("tipoSerie", "VARCHAR(1)"),
                              ("flMostraLinhaMeta", "VARCHAR(1)"), ("flMostraLinhaMedia", "VARCHAR(1)"),
                              ("flMostraRotulos", "VARCHAR(1)"), ("flAgrupado", "VARCHAR(1)")],
    "evdConfGraficoAgrupado": [("cdBotaoFase", "INTEGER"), ("cdItemId", "INTEGER"), ("cdGrafico", "INTEGER"),
                               ("cdSubGrafico", "INTEGER"), ("tipoSerie", "VARCHAR(1)"), ("flSelecionado", "VARCHAR(1)"),
                               ("flPorFaixa", "VARCHAR(1)")],
    "evdConfGraficoEscala": [("cdBotaoFase", "INTEGER"), ("cdItemId", "INTEGER"), ("cdCampoAnalise", "INTEGER"),
                             ("flLimiteAutomatico", "VARCHAR(1)"), ("LimiteMinimo", "DOUBLE PRECISION"),
                             ("LimiteMaximo", "DOUBLE PRECISION")],
    "efabIngrediente": [("cdIngrediente", "INTEGER"), ("nmIngrediente", "VARCHAR(60)"),
                        ("cdGrupoIngrediente", "INTEGER"), ("nmPrincipioAtivo", "VARCHAR(60)"),
                        ("nuDiasCarencia", "INTEGER"), ("flIntegradora", "VARCHAR(1)"), ("GUID", "VARCHAR(38)")],
    "efabGrupoIngrediente": [("cdGrupoIngrediente", "INTEGER"), ("nmGrupoIngrediente", "VARCHAR(30)")],
    "efabRacao": [("cdRacao", "INTEGER"), ("nmRacao", "VARCHAR(30)"), ("cdGrupoRacao", "INTEGER"),
                  ("flTipoEntrada", "VARCHAR(1)"), ("flIntegradora", "VARCHAR(1)"), ("GUID", "VARCHAR(38)")],
    "efabGrupoRacao": [("cdGrupoRacao", "INTEGER"), ("nmGrupoRacao", "VARCHAR(30)")],
    "efabTipoIngrediente": [("cdIngrediente", "INTEGER"), ("cdEmpresa", "INTEGER"), ("flSituacao", "VARCHAR(1)"),
                            ("qtEstoqueMinimo", "DOUBLE PRECISION")],
    "efabTipoNucleo": [("cdNucleo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("flSituacao", "VARCHAR(1)"),
                       ("cdComposicaoNucleoAtual", "INTEGER"), ("ProducaoSemanal", "DOUBLE PRECISION"),
                       ("VendaSemanal", "DOUBLE PRECISION")],
    "efabTipoRacao": [("cdRacao", "INTEGER"), ("cdEmpresa", "INTEGER"), ("flSituacao", "VARCHAR(1)"),
                      ("cdComposicaoRacaoAtual", "INTEGER"), ("ProducaoSemanal", "DOUBLE PRECISION"),
                      ("flTipoEntrada", "VARCHAR(1)"), ("flReproducao", "VARCHAR(1)"), ("flMaternidade", "VARCHAR(1)"),
                      ("flPreCreche", "VARCHAR(1)"), ("flCreche", "VARCHAR(1)"), ("flRecria", "VARCHAR(1)"),
                      ("flTerminacao", "VARCHAR(1)"), ("flAvaliacao", "VARCHAR(1)"), ("flMaternidadeTipoRacao", "VARCHAR(1)")],
    "efabComposicaoNucleo": [("cdComposicaoNucleo", "INTEGER"), ("cdNucleo", "INTEGER"), ("dtComposicao", "DATE"),
                             ("qtPesoTotal", "DOUBLE PRECISION"), ("flUnidade", "VARCHAR(1)"),
                             ("cdFuncionario", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdUsuario", "INTEGER")],
    "efabComposicaoRacao": [("cdComposicaoRacao", "INTEGER"), ("cdRacao", "INTEGER"), ("dtComposicao", "DATE"),
                            ("qtPesoTotal", "DOUBLE PRECISION"), ("flUnidade", "VARCHAR(1)"),
                            ("cdFuncionario", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdUsuario", "INTEGER")],
    "efabFormulaNucleo": [("cdFormulaNucleo", "INTEGER"), ("cdComposicaoNucleo", "INTEGER"),
                          ("cdIngrediente", "INTEGER"), ("qtIngrediente", "DOUBLE PRECISION")],
    "efabFormulaRacao": [("cdFormulaRacao", "INTEGER"), ("cdComposicaoRacao", "INTEGER"),
                         ("cdIngrediente", "INTEGER"), ("cdNucleo", "INTEGER"), ("qtFormula", "DOUBLE PRECISION")],
    "efabSaldoIngrediente": [("cdIngrediente", "INTEGER"), ("cdEmpresa", "INTEGER"), ("data", "DATE"),
                             ("vlCustoMediaPonderada", "DOUBLE PRECISION"), ("vlCustoUltimaCompra", "DOUBLE PRECISION")],
    "efabSaldoNucleo": [("cdNucleo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("data", "DATE"),
                        ("vlCustoMediaPonderada", "DOUBLE PRECISION"), ("vlCustoUltimaCompra", "DOUBLE PRECISION")],
    "efabSaldoRacao": [("cdRacao", "INTEGER"), ("cdEmpresa", "INTEGER"), ("data", "DATE"),
                       ("vlCustoMediaPonderada", "DOUBLE PRECISION"), ("vlCustoUltimaCompra", "DOUBLE PRECISION")],
    "efabItemQualidade": [("cdItemQualidade", "INTEGER"), ("nmItemQualidade", "VARCHAR(60)"),
                          ("nmUnidade", "VARCHAR(30)")],
    "efabIngredienteQualidade": [("cdIngrediente", "INTEGER"), ("cdItemQualidade", "INTEGER")],
    "efabLancIngredItemQualid": [("cdLancamentoIngrediente", "INTEGER"), ("cdItemQualidade", "INTEGER"),
                                 ("qtItemQualidade", "DOUBLE PRECISION")],
    # Pending rows per product and farm, kept by SP_CALCULA_PENDENCIAS.
    "efabPendenciaIngrediente": [("cdIngrediente", "INTEGER"), ("cdEmpresa", "INTEGER"),
                                 ("qtPendente", "INTEGER"), ("vlPendente", "DOUBLE PRECISION")],
    "efabPendenciaNucleo": [("cdNucleo", "INTEGER"), ("cdEmpresa", "INTEGER"), ("qtPendente", "INTEGER"),
                            ("vlPendente", "DOUBLE PRECISION")],
    "efabPendenciaRacao": [("cdRacao", "INTEGER"), ("cdEmpresa", "INTEGER"), ("qtPendente", "INTEGER"),
                           ("vlPendente", "DOUBLE PRECISION")],
    "emrEstoqueMinimoVacina": [("cdVacina", "INTEGER"), ("cdEmpresa", "INTEGER"), ("qtEstoqueMinimo", "DOUBLE PRECISION")],
    "emrEstoqueMinimoMaterial": [("cdMaterial", "INTEGER"), ("cdEmpresa", "INTEGER"),
                                 ("qtEstoqueMinimo", "DOUBLE PRECISION")],
    "emrEstoqueMinimoRacao": [("CDRACAO", "INTEGER"), ("cdEmpresa", "INTEGER"), ("qtEstoqueMinimo", "DOUBLE PRECISION")],
    "emrFiltroMovVacina": [("cdFiltroMovVacina", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdUsuario", "INTEGER"),
                           ("dtInicial", "DATE"), ("dtFinal", "DATE"), ("dias", "INTEGER"), ("cdEntidade", "INTEGER"),
                           ("cdLote", "INTEGER"), ("cdVacina", "INTEGER")],
    "emrFiltroMovMaterial": [("cdFiltroMovMaterial", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdUsuario", "INTEGER"),
                             ("dtInicial", "DATE"), ("dtFinal", "DATE"), ("dias", "INTEGER"),
                             ("cdEntidade", "INTEGER"), ("cdLote", "INTEGER"), ("cdMaterial", "INTEGER")],
    "ecusUlmbrookConta": [("cdConta", "INTEGER"), ("nmConta", "VARCHAR(50)"), ("cdGrupoConta", "INTEGER"),
                          ("flTipoConta", "VARCHAR(1)")],
    "ecusUlmbrookGrupoConta": [("cdGrupoConta", "INTEGER"), ("nmGrupoConta", "VARCHAR(50)")],
    "ecusConfigDrosella": [("cdConfig", "INTEGER"), ("nmConfig", "VARCHAR(60)"), ("CodigoIntegradora", "VARCHAR(30)")],
    "ecusTipoMovimentoDrosella": [("cdTipoMovimento", "INTEGER"), ("nmTipoMovimento", "VARCHAR(60)"),
                                  ("CodigoIntegradora", "VARCHAR(30)")],
    "ecusImportarExportarDrosella": [(c, "VARCHAR(100)") for c in (
        "Identificador", "Empresa", "Data", "Hora", "QtdeItens", "Origem", "Destino", "Complemento", "Filial",
        "Armazem", "TipoMovimento", "Produto", "Unidade", "Quantidade", "Lote", "DataMovimentacao", "flTipo",
        "Usuario", "Documento", "Exportador", "cdMirel", "TipoMovimentoMirel", "FilialMirel")],
    "ecusBDPorcRaca": [("cdBDPorcRaca", "VARCHAR(20)"), ("nmBDPorcRaca", "VARCHAR(60)")],
    "ecusBDPorcCausaLeitao": [("cdBDPorcCausaLeitao", "VARCHAR(20)"), ("nmBDPorcCausaLeitao", "VARCHAR(60)")],
    "ecusBDPorcCausaReprodutor": [("cdBDPorcCausaReprod", "VARCHAR(20)"), ("nmBDPorcCausaReprod", "VARCHAR(60)")],
    "ecusRegraSendral": [("cdCruzamento", "INTEGER"), ("cdEmpresa", "INTEGER"), ("anoRef", "INTEGER"),
                         ("letrasIniciais", "VARCHAR(10)"), ("nuInicio", "INTEGER"), ("nuFinal", "INTEGER")],
    "ecusSolveniaColunaSemanal": [("ordem", "INTEGER"), ("titulo1", "VARCHAR(50)"), ("titulo2", "VARCHAR(50)")],
    "ecusSolveniaMetaReproducao": [("cdEmpresa", "INTEGER"), ("nmEmpresa", "VARCHAR(70)"), ("ordem", "INTEGER")],
    "ecusSolveniaMetaSemanal": [("cdEmpresa", "INTEGER"), ("nmEmpresa", "VARCHAR(70)"), ("ordem", "INTEGER")],
    "ecusSolveniaPrecoProduto": [("Tipo", "VARCHAR(1)"), ("ano", "INTEGER"), ("mes", "INTEGER"),
                                 ("vlProduto", "NUMERIC(18,5)")],
    "ecusOrvistoCamposRelHistFemeas": [("cdEmpresa", "INTEGER"), ("cdCampo", "INTEGER"),
                                       ("descCampo", "VARCHAR(100)"), ("descCampoResum", "VARCHAR(20)"),
                                       ("nmField", "VARCHAR(100)"), ("Ordem", "INTEGER"),
                                       ("flSelecionadoRel", "VARCHAR(1)")],
    "emrOrvistoCategoriaLeitao": [("cdCategoriaLeitao", "INTEGER"), ("nmCategoriaLeitao", "VARCHAR(60)")],
    "emrMorteLeitaoMult": [("cdLeitao", "INTEGER"), ("cdMovAnimais", "INTEGER"), ("cdFase", "INTEGER")],
    "emrVendaLeitaoMult": [("cdLeitao", "INTEGER"), ("cdMovAnimais", "INTEGER"), ("cdFase", "INTEGER")],
    "emrTransfFaseLeitaoMult": [("cdLeitao", "INTEGER"), ("cdMovAnimais", "INTEGER"), ("cdFaseDestino", "INTEGER"),
                                ("Peso", "DOUBLE PRECISION")],
    "emrTransfLoteLeitaoMult": [("cdLeitao", "INTEGER"), ("cdMovAnimais", "INTEGER"), ("cdFase", "INTEGER")],
    "emrMovMaternidadeMult": [("cdLeitao", "INTEGER"), ("cdMovMaternidade", "INTEGER")],
    "emrCompraLeitaoMult": [("cdLeitao", "INTEGER"), ("cdMovAnimais", "INTEGER")],
    # Multiplier tables named without columns: a key and a name, enough for the export and the conversion.
    "emrHistLoteAssuvel": [("cdHistLoteAssuvel", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdLote", "INTEGER"),
                           ("nmHistLoteAssuvel", "VARCHAR(60)")],
    "emrMarcaAssuvelMult": [("cdMarcaAssuvel", "INTEGER"), ("nmMarcaAssuvel", "VARCHAR(60)")],
    "emrCausaMult": [("cdCausaMULT", "INTEGER"), ("nmCausaMULT", "VARCHAR(60)")],
    "emrGrupoFormularioSalaMult": [("cdEmpresa", "INTEGER"), ("cdSala", "INTEGER"), ("Ordem", "INTEGER")],
    "emrIdadeLeitaoMult": [("cdIdadeLeitao", "INTEGER"), ("cdEmpresa", "INTEGER"), ("nuDiasInicial", "INTEGER"),
                           ("nuDiasFinal", "INTEGER"), ("nmIdadeLeitao", "VARCHAR(60)")],
    "emrInspetorMult": [("cdInspetor", "INTEGER"), ("nmInspetor", "VARCHAR(60)")],
    # Legacy feed and pharmacy tables (targets of the Access conversion).
    "efarProduto": [("cdProduto", "INTEGER"), ("nmProduto", "VARCHAR(100)")],
    "efarMovProduto": [("cdMovProduto", "INTEGER"), ("dtMovProduto", "DATE"), ("flMovProduto", "VARCHAR(1)"),
                       ("qtMovProduto", "DOUBLE PRECISION"), ("vlUnitario", "DOUBLE PRECISION"),
                       ("cdEntidade", "INTEGER"), ("cdNota", "INTEGER"), ("cdProduto", "INTEGER"),
                       ("cdGranja", "INTEGER")],
    "efarMovRacao": [("cdMovRacao", "INTEGER"), ("dtMovRacao", "DATE"), ("flMovRacao", "VARCHAR(1)"),
                     ("qtMovRacao", "DOUBLE PRECISION"), ("vlUnitario", "DOUBLE PRECISION"),
                     ("vlCustoAtual", "DOUBLE PRECISION"), ("cdEntidade", "INTEGER"), ("cdNota", "INTEGER"),
                     ("cdEmpresa", "INTEGER"), ("cdOrigem", "INTEGER"), ("cdRacao", "INTEGER"),
                     ("cdComposicao", "INTEGER"), ("dtRegistro", "DATE"), ("cdSistema", "INTEGER"),
                     ("nuDocumento", "VARCHAR(30)"), ("cdGranja", "INTEGER")],
    "emrRacao": [("cdRacao", "INTEGER"), ("nmRacao", "VARCHAR(60)")],
    "emrLancamentoRacao": [("cdLancamentoRacao", "INTEGER"), ("cdRacao", "INTEGER"), ("cdFase", "INTEGER"),
                           ("cdLote", "INTEGER"), ("dtLancamento", "DATE"), ("dtRegistro", "DATE"),
                           ("qtRacao", "DOUBLE PRECISION"), ("cdMovRacao", "INTEGER")],
    "efarEstoqueMinimoProduto": [("CDPRODUTO", "INTEGER"), ("CDEMPRESA", "INTEGER"),
                                 ("qtEstoqueMinimo", "DOUBLE PRECISION")],
    "efarComposicao": [("CDCOMPOSICAO", "INTEGER"), ("cdMistura", "INTEGER"), ("cdUsuario", "INTEGER"),
                       ("dtComposicao", "DATE")],
    "emrFormulaMistura": [("cdMistura", "INTEGER"), ("cdProduto", "INTEGER"), ("qtFormula", "DOUBLE PRECISION")],
    "emrLogAlteracaoRacaoMistura": [("CDCOMPOSICAOOLD", "INTEGER"), ("CDCOMPOSICAONEW", "INTEGER")],
    "efarFiltroOperacoes": [("cdFiltroOperacoes", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdProduto", "INTEGER"),
                            ("cdRacao", "INTEGER"), ("cdEntidade", "INTEGER")],
    "emrLancamentoMistura": [("cdLancamentoMistura", "INTEGER"), ("cdMistura", "INTEGER"), ("cdEmpresa", "INTEGER"),
                             ("dtLancamento", "DATE"), ("qtMistura", "DOUBLE PRECISION")],
    "emrMistura": [("cdMistura", "INTEGER"), ("nmMistura", "VARCHAR(60)")],
    "efarFormula": [("cdFormula", "INTEGER"), ("cdComposicao", "INTEGER"), ("cdProduto", "INTEGER"),
                    ("qtFormula", "DOUBLE PRECISION")],
    "efarConfig": [("cdEmpresa", "INTEGER")],
    # Shared-base tables this product does not write: kept so the base's statements find them.
    "evdVacina": [("cdVacina", "INTEGER"), ("nmVacina", "VARCHAR(100)"), ("flTipo", "VARCHAR(1)"),
                  ("unidadeCompra", "VARCHAR(30)"), ("unidadeConsumo", "VARCHAR(30)"),
                  ("relacaoUnidade", "DOUBLE PRECISION")],
    "evdLancamentoVacina": [("cdLancamentoVacina", "INTEGER"), ("cdEmpresa", "INTEGER"), ("cdVacina", "INTEGER"),
                            ("dtLancamento", "DATE"), ("qtVacina", "DOUBLE PRECISION"),
                            ("vlUnitario", "DOUBLE PRECISION"), ("vlCustoAtual", "DOUBLE PRECISION"),
                            ("flTipoLancamento", "VARCHAR(1)"), ("cdEntidade", "INTEGER"), ("cdNota", "INTEGER")],
    "evdMaterial": [("cdMaterial", "INTEGER"), ("nmMaterial", "VARCHAR(100)")],
    "evdLancamentoMaterial": [("cdLancamentoMaterial", "INTEGER"), ("cdMaterial", "INTEGER"),
                              ("qtMaterial", "DOUBLE PRECISION")],
    "evdAuxEstoqueCustoVacina": [("cdAuto", "INTEGER"), ("cdVacina", "INTEGER"), ("dtLancamento", "DATE"),
                                 ("qtEstoqueDia", "DOUBLE PRECISION"), ("qtCompra", "DOUBLE PRECISION"),
                                 ("vlUnitarioCompra", "DOUBLE PRECISION"), ("vlCustoAtual", "DOUBLE PRECISION"),
                                 ("relacaoUnidade", "DOUBLE PRECISION"), ("qtEstoqueAtual", "DOUBLE PRECISION")],
    "evdEntidadeTipo": [("cdEntidade", "INTEGER"), ("cdTipoEntidade", "INTEGER")],
    "evdTipoEntidade": [("cdTipoEntidade", "INTEGER"), ("nmTipoEntidade", "VARCHAR(60)")],
    "evdEmpresa": [("cdEmpresa", "INTEGER"), ("nmEmpresa", "VARCHAR(60)")],
    "evdFiltro": [("cdFiltro", "INTEGER")],
}
CHAVES.update({
    "evdFormularioCampo": ["cdFormulario", "cdFormularioCampo", "cdEmpresa"],
    "emrConfigFormularioLote": ["cdModelo", "cdConfigFormularioLote"],
    "efabTipoIngrediente": ["cdIngrediente", "cdEmpresa"], "efabTipoNucleo": ["cdNucleo", "cdEmpresa"],
    "efabTipoRacao": ["cdRacao", "cdEmpresa"],
    "efabSaldoIngrediente": ["cdIngrediente", "cdEmpresa", "data"], "efabSaldoNucleo": ["cdNucleo", "cdEmpresa", "data"],
    "efabSaldoRacao": ["cdRacao", "cdEmpresa", "data"],
    "efabPendenciaIngrediente": ["cdIngrediente", "cdEmpresa"], "efabPendenciaNucleo": ["cdNucleo", "cdEmpresa"],
    "efabPendenciaRacao": ["cdRacao", "cdEmpresa"],
    "emrEstoqueMinimoVacina": ["cdVacina", "cdEmpresa"], "emrEstoqueMinimoMaterial": ["cdMaterial", "cdEmpresa"],
    "emrEstoqueMinimoRacao": ["CDRACAO", "cdEmpresa"],
    "evdConfGraficoPeriodo": ["cdBotaoFase", "cdItemId"],
    "evdConfGraficoAgrupado": ["cdBotaoFase", "cdItemId", "cdGrafico", "cdSubGrafico"],
    "evdConfGraficoEscala": ["cdBotaoFase", "cdItemId", "cdCampoAnalise"],
    "ecusBDPorcRaca": ["cdBDPorcRaca"], "ecusBDPorcCausaLeitao": ["cdBDPorcCausaLeitao"],
    "ecusBDPorcCausaReprodutor": ["cdBDPorcCausaReprod"],
    "emrRacaGaldren": ["cdRaca"], "evdTipoEntidade": ["cdTipoEntidade"],
    "emrCamposRelDesempAgrup": ["cdCampo"], "emrCamposRelDesempLote": ["cdCampo"], "emrCamposRelFichaLote": ["cdCampo"],
    "efabFormulaNucleo": ["cdFormulaNucleo"], "efabFormulaRacao": ["cdFormulaRacao"],
    "emrMistura": ["cdMistura"], "efarFormula": ["cdFormula"], "emrLancamentoMistura": ["cdLancamentoMistura"],
    "evdMaterial": ["cdMaterial"], "evdLancamentoMaterial": ["cdLancamentoMaterial"],
})

# References the deletion guards rely on: deleting a registration still in use fails on these.
PAIS_COM_GUARDA = {
    "emrRaca": "cdRaca", "emrCausa": "cdCausa", "evdEntidade": "cdEntidade", "emrSala": "cdSala",
    "emrFuncionario": "cdFuncionario", "emrVacina": "cdVacina", "emrMaterial": "cdMaterial", "evdConta": "cdConta",
    "evdGrupoConta": "cdGrupoConta", "efabIngrediente": "cdIngrediente", "efabNucleo": "cdNucleo",
    "efabRacao": "cdRacao", "efabGrupoIngrediente": "cdGrupoIngrediente", "efabGrupoRacao": "cdGrupoRacao",
    "emrGrupoCobertura": "cdGrupoCobertura", "evdMunicipio": "cdMunicipio", "evdUF": "cdUF", "evdPais": "cdPais",
    "emrLote": "cdLote", "emrMarcaGaldren": "cdMarcaGaldren", "efabItemQualidade": "cdItemQualidade",
    "emrIntegracaoSistema": "cdIntegracaoSistema", "emrClassificacaoLote": "cdClassificacaoLote",
    "evdFormulario": "cdFormulario", "emrModeloFormularioLote": "cdModelo",
    "ecusUlmbrookGrupoConta": "cdGrupoConta", "emrTarefaPlanilhaTrabalho": "cdTarefaPlanilhaTrabalho",
}
# Saved filters and summaries never hold a registration back.
SEM_GUARDA = re.compile(r"^(emrFiltro|efabFiltro|evdFiltro|ecusUlmbrookFiltro|econ|ECON|efabSaldo|efabPendencia|"
                        r"efabAuxPendencias|emrDesmameRelatorio|emrPainel|emrRelatorioFavoritos)")
FK_EXCLUIDAS = {("emrContaRateioFase", "cdConta"), ("evdItemAcesso", "cdItemPai"), ("emrMovAnimais", "cdGranja")}
FK_MANUAIS = [
    ("evdUF", "cdPais", "evdPais"), ("evdMunicipio", "cdUF", "evdUF"),
    ("efabIngrediente", "cdGrupoIngrediente", "efabGrupoIngrediente"), ("efabRacao", "cdGrupoRacao", "efabGrupoRacao"),
    ("efabTipoIngrediente", "cdIngrediente", "efabIngrediente"), ("efabTipoNucleo", "cdNucleo", "efabNucleo"),
    ("efabTipoRacao", "cdRacao", "efabRacao"), ("efabComposicaoNucleo", "cdNucleo", "efabNucleo"),
    ("efabComposicaoRacao", "cdRacao", "efabRacao"), ("efabFormulaNucleo", "cdIngrediente", "efabIngrediente"),
    ("efabFormulaRacao", "cdIngrediente", "efabIngrediente"), ("efabFormulaRacao", "cdNucleo", "efabNucleo"),
    ("efabIngredienteQualidade", "cdItemQualidade", "efabItemQualidade"),
    ("efabLancIngredItemQualid", "cdItemQualidade", "efabItemQualidade"),
    ("emrEstoqueMinimoVacina", "cdVacina", "emrVacina"), ("emrEstoqueMinimoMaterial", "cdMaterial", "emrMaterial"),
    ("emrHistoricoClassificacaoLote", "cdClassificacaoLote", "emrClassificacaoLote"),
    ("evdFormularioCampo", "cdFormulario", "evdFormulario"),
    ("emrConfigFormularioLote", "cdModelo", "emrModeloFormularioLote"),
    ("ecusUlmbrookConta", "cdGrupoConta", "ecusUlmbrookGrupoConta"),
]
# Columns the builders filter and join on.
INDEXADAS = {"cdEmpresa", "cdMatriz", "cdLote", "cdReprodutor", "cdCobertura", "cdParto", "cdMovAnimais",
             "cdDesmame", "cdNota", "cdUsuario", "cdRacao", "cdIngrediente", "cdNucleo", "cdVacina", "cdMaterial",
             "cdLancamentoVacina", "cdLeitao", "cdFase"}


def limpa(celula):
    return celula.replace("⚠", "").strip()


def expande_colunas(celula):
    """Column names of an inventory cell ("a, b", "x / y", "a1 .. a4", "…_X (X = P, Q)", "c VARCHAR(10)")."""
    c = limpa(celula)
    m = re.match(r"cdFormula \+ kind \((.*)\)", c)
    if m:
        return [p.strip() for p in m.group(1).split("/")]
    sufixos = None
    m = re.search(r"\(X = ([^)]*)\)", c)
    if m:
        sufixos = [s.strip() for s in m.group(1).split(",")]
        c = c[:m.start()]
    c = re.sub(r"\([^)]*\)\s*$", "", c).strip()
    c = re.sub(r"\+\s*\d+[^,]*", "", c)
    nomes = []
    for parte in re.split(r",\s*|\s+/\s+", c):
        parte = parte.strip()
        if not parte:
            continue
        m = re.match(r"^([A-Za-z_]+?)(\d+)\s*\.\.\s*[A-Za-z_]+?(\d+)$", parte)
        if m:
            nomes += [f"{m.group(1)}{i}" for i in range(int(m.group(2)), int(m.group(3)) + 1)]
            continue
        nome = parte.split()[0]
        if not re.match(r"^[A-Za-z_][A-Za-z0-9_]*$", nome):
            continue
        if sufixos and nome.endswith("_X"):
            nomes += [nome[:-1] + s for s in sufixos]
        else:
            nomes.append(nome)
    return nomes


def le_inventario(caminho):
    """Sections: (table names, section text, rows [(column cell, evidence)])."""
    secoes = []
    atual = None
    for linha in Path(caminho).read_text(encoding="utf-8").splitlines():
        if linha.startswith("## "):
            atual = {"titulo": linha, "tabelas": [], "texto": "", "linhas": [], "h2": True}
            secoes.append(atual)
        elif linha.startswith("### "):
            cab = linha[4:].split(" — ")[0]
            atual = {"titulo": linha, "tabelas": re.findall(r"`([^`]+)`", cab), "texto": "", "linhas": [], "h2": False}
            secoes.append(atual)
        elif atual is not None and linha.startswith("| ") and not linha.startswith("| column") \
                and not linha.startswith("|---") and not linha.startswith("| table"):
            celulas = [x.strip() for x in linha.strip().strip("|").split("|")]
            if len(celulas) >= 2:
                atual["linhas"].append((celulas[0], celulas[1]))
        elif atual is not None:
            atual["texto"] += linha + "\n"
    return secoes


def tipo_da_evidencia(ev, tabela, coluna, indice, total):
    if (tabela, coluna) in TIPOS:
        return TIPOS[(tabela, coluna)]
    e = limpa(ev)
    # positional evidence: "T, I", "N / C1 / T", "(types …: N, C1, T)"
    candidatos = [re.split(r" · | — |;", e)[0].split(" (")[0]] + re.findall(r"\(([^)]*)\)", e)
    for cand in candidatos:
        cand = re.sub(r"^types from export fields:\s*", "", cand.strip())
        toks = [(t.split() or [""])[0] for t in re.split(r"\s*,\s*|\s+/\s+", cand)]
        if total > 1 and len(toks) == total and all(CODIGO.match(t) for t in toks):
            return mapeia(toks[indice], tabela, coluna)
    m = re.match(r"^(VARCHAR\(\d+\)|INTEGER|integer|TIMESTAMP|DOUBLE PRECISION|NUMERIC|BIGINT|CHAR\(1\))", e)
    if m:
        d = m.group(1).upper()
        return "NUMERIC(18,5)" if d == "NUMERIC" else d
    if e.startswith("D or DT"):
        return "TIMESTAMP"
    primeira = e.split()[0].rstrip(",") if e.split() else ""
    if CODIGO.match(primeira):
        return mapeia(primeira, tabela, coluna)
    return pelo_nome(tabela, coluna)


def mapeia(codigo, tabela, coluna):
    if coluna == "GUID":
        return "VARCHAR(38)"
    if codigo == "I":
        return "INTEGER"
    if codigo == "N":
        return "DOUBLE PRECISION"
    if codigo == "D":
        return "DATE"
    if codigo in ("DT", "TS", "H"):
        return "TIMESTAMP"
    if codigo == "C1":
        return "VARCHAR(1)"
    if codigo == "M":
        return "BLOB SUB_TYPE TEXT"
    if codigo == "B":
        return "BLOB SUB_TYPE BINARY"
    m = re.match(r"T\((\d+)\)", codigo)
    largura = max(int(m.group(1)) if m else 0, LARGURAS.get((tabela, coluna), 0))
    if largura:
        return f"VARCHAR({largura})"
    if coluna in TEXTOS_LONGOS:
        return "VARCHAR(2000)" if coluna.startswith("Lista") or coluna.endswith("Token") else "VARCHAR(255)"
    return TEXTO_PADRAO


def pelo_nome(tabela, coluna):
    n = coluna
    if n == "GUID":
        return "VARCHAR(38)"
    if re.match(r"^(cd|nu|qtd|Ordem|ordem|id)", n) and not n.startswith("nuBaia"):
        return "INTEGER"
    if re.match(r"^fl", n, re.I):
        return "VARCHAR(1)"
    if re.match(r"^dt", n, re.I):
        return "DATE"
    if re.match(r"^(vl|qt|pe|Peso)", n):
        return "DOUBLE PRECISION"
    return TEXTO_PADRAO


def chave_da_secao(texto):
    m = re.search(r"\bKey(?: column)? \(`([^`]+)`, `([^`]+)`(?:, `([^`]+)`)?\)", texto)
    if m:
        return [g for g in m.groups() if g]
    m = re.search(r"\bKey(?: column)? `([^`]+)`", texto)
    if m:
        return [m.group(1)]
    m = re.search(r"[Nn]atural key \(`([^`]+)`, `([^`]+)`(?:, `([^`]+)`)?\)", texto)
    if m:
        return [g for g in m.groups() if g]
    return []


def monta_tabelas(secoes):
    tabelas = OrderedDict()   # name -> OrderedDict(column -> type)
    chaves = {}
    referencias = []          # (table, column, parent)
    for s in secoes:
        if s["h2"]:
            continue
        nomes = [RENOMEADAS.get(n, n) for n in s["tabelas"] if "*" not in n]
        if "ecusSolvenia*" in s["tabelas"]:
            nomes = ["ecusRegraSendral", "ecusSolveniaColunaSemanal", "ecusSolveniaMetaReproducao",
                     "ecusSolveniaMetaSemanal", "ecusSolveniaPrecoProduto", "ecusOrvistoCamposRelHistFemeas",
                     "emrOrvistoCategoriaLeitao"]
        # efabFuncionario is a view over emrFuncionario (one employee register).
        if len(nomes) != 1 or nomes[0] in MANUAIS or nomes[0] == "efabFuncionario":
            continue
        t = nomes[0]
        cols = OrderedDict()
        for celula, ev in s["linhas"]:
            lista = expande_colunas(celula)
            for i, c in enumerate(lista):
                if c in cols:
                    continue
                cols[c] = tipo_da_evidencia(ev, t, c, i, len(lista))
                # "→ a, b" pairs with the columns in order; a single parent applies to every column.
                m = re.search(r"→ ([\w ,/]+)", ev.split(" (")[0])
                pais = [p.strip() for p in re.split(r",|/", m.group(1))] if m else []
                pais = [p for p in pais if re.match(r"^[eE][A-Za-z]+$", p)]
                if len(pais) == len(lista):
                    referencias.append((t, c, pais[i]))
                elif len(pais) == 1:
                    referencias.append((t, c, pais[0]))
        for c, tipo in EXTRAS.get(t, []):
            cols[c] = tipo
        tabelas[t] = cols
        pk = CHAVES.get(t) or chave_da_secao(s["texto"]) or \
            [c for celula, ev in s["linhas"] if "· PK" in ev for c in expande_colunas(celula)][:1]
        chaves[t] = pk
    for t, cols in MANUAIS.items():
        tabelas[t] = OrderedDict(cols)
        chaves[t] = CHAVES.get(t) or ([cols[0][0]] if t not in SURROGADAS else [])
    # one-column key tables of the efab pending/summary kind get a composite key above; the rest get a surrogate
    for t in tabelas:
        if t in SURROGADAS or not chaves.get(t):
            chaves[t] = ["IDREGISTRO"]
            tabelas[t]["IDREGISTRO"] = "INTEGER"
    return tabelas, chaves, referencias


def nome_objeto(prefixo, tabela, coluna, usados):
    nome = f"{prefixo}_{tabela}_{coluna}".upper()
    if len(nome) > 31:
        nome = f"{prefixo}_{tabela[:16]}_{coluna[:8]}".upper()
    base, n = nome, 1
    while nome in usados:
        n += 1
        nome = f"{base[:28]}{n}"
    usados.add(nome)
    return nome


def escreve(tabelas, chaves, referencias):
    SAIDA.mkdir(parents=True, exist_ok=True)
    cab = "-- Written by scripts/gera_esquema.py from the schema inventory. Edit the generator, not this file.\n"
    ddl, geradores, indices, fks = [cab], [cab], [cab], [cab]
    gatilhos = [cab, "SET TERM ^ ;\n"]
    usados = set()
    for t, cols in tabelas.items():
        pk = chaves[t]
        ordem = [c for c in pk if c in cols] + [c for c in cols if c not in pk]
        linhas = []
        for c in ordem:
            tipo = cols[c]
            if tipo is None:
                continue
            padrao = PADROES.get(t, {}).get(c)
            if padrao and "DEFAULT" not in tipo:
                tipo += f" DEFAULT {padrao}"
            if c in pk:
                tipo += " NOT NULL"
            linhas.append(f"  {c} {tipo}")
        if t == "emrParto":
            linhas.append(
                "  Duracao COMPUTED BY (CASE WHEN dtInicioParto IS NULL OR dtFimParto IS NULL OR horaInicioParto IS NULL"
                " OR horaFimParto IS NULL THEN NULL ELSE"
                " (DATEDIFF(MINUTE FROM dtInicioParto + CAST(horaInicioParto AS TIME) TO dtFimParto + CAST(horaFimParto AS TIME)) / 60)"
                " || ':' || LPAD(MOD(DATEDIFF(MINUTE FROM dtInicioParto + CAST(horaInicioParto AS TIME) TO dtFimParto"
                " + CAST(horaFimParto AS TIME)), 60), 2, '0') END)")
        nome_pk = f"PK_{t}".upper()[:31]
        linhas.append(f"  CONSTRAINT {nome_pk} PRIMARY KEY ({', '.join(pk)})")
        ddl.append(f"CREATE TABLE {t} (\n" + ",\n".join(linhas) + "\n);\n")
        # Longer integer-key tables get a shorter generator from a release section; the
        # program's one list of those names is core/sql/GeradoresChave.cpp.
        gerador = f"SEQ_{t.upper()[:27]}"
        if len(pk) == 1 and (cols.get(pk[0]) or "").startswith("INTEGER") and (len(t) <= 27 or pk == ["IDREGISTRO"]):
            geradores.append(f"CREATE SEQUENCE {gerador};\n")
        # Keys no writer fills come from the table's generator.
        if pk in (["IDREGISTRO"], ["cdLancametoVacinaAnimal"]):
            gatilhos.append(f"CREATE TRIGGER BI_{t.upper()[:28]} FOR {t} ACTIVE BEFORE INSERT POSITION 0 AS\n"
                            f"BEGIN\n  IF (NEW.{pk[0]} IS NULL) THEN NEW.{pk[0]} = GEN_ID({gerador}, 1);\nEND^\n")
        if "GUID" in cols:
            gatilhos.append(f"CREATE TRIGGER GUID_{t.upper()[:26]} FOR {t} ACTIVE BEFORE INSERT POSITION 1 AS\n"
                            f"BEGIN\n  IF (NEW.GUID IS NULL) THEN NEW.GUID = '{{' || UUID_TO_CHAR(GEN_UUID()) || '}}';\nEND^\n")
        for c in ordem:
            if (c in INDEXADAS or (re.match(r"^dt", c) and cols[c] in ("DATE", "TIMESTAMP") and c != "dtRegistro")) \
                    and c not in pk[:1] and cols[c] is not None:
                indices.append(f"CREATE INDEX {nome_objeto('IX', t, c, usados)} ON {t} ({c});\n")
    if "SEQ_EMRDATAS" not in "".join(geradores):
        geradores.append("CREATE SEQUENCE SEQ_EMRDATAS;\n")
    vistos = set()
    todas = [(t, c, p) for (t, c, p) in referencias] + FK_MANUAIS
    for t, c, pai in todas:
        if pai not in PAIS_COM_GUARDA or (t, c) in FK_EXCLUIDAS or SEM_GUARDA.match(t) or t == pai:
            continue
        if c not in tabelas.get(t, {}) or (t, c) in vistos or pai not in tabelas:
            continue
        if chaves[pai] != [PAIS_COM_GUARDA[pai]]:
            continue
        vistos.add((t, c))
        fks.append(f"ALTER TABLE {t} ADD CONSTRAINT {nome_objeto('FK', t, c, usados)} FOREIGN KEY ({c}) "
                   f"REFERENCES {pai} ({PAIS_COM_GUARDA[pai]});\n")
    (SAIDA / "Tabelas.sql").write_text("\n".join(ddl), encoding="utf-8")
    gatilhos.append("SET TERM ; ^\n")
    (SAIDA / "Gatilhos.sql").write_text("".join(gatilhos), encoding="utf-8")
    (SAIDA / "Geradores.sql").write_text("".join(geradores), encoding="utf-8")
    (SAIDA / "Indices.sql").write_text("".join(indices), encoding="utf-8")
    (SAIDA / "ChavesEstrangeiras.sql").write_text("".join(fks), encoding="utf-8")


def escreve_checklist(caminho):
    """The inventory's table list, table headings and column cells, without the references."""
    saida = ["# Tables and columns the new database must hold"]
    secao = ""
    for linha in Path(caminho).read_text(encoding="utf-8").splitlines():
        if linha.startswith("## ") or linha.startswith("### "):
            secao = linha
            if linha.startswith("### ") or linha.startswith(("## Tables by", "## Legacy", "## Shared-base")):
                saida += ["", linha.split(" — ")[0], ""]
            continue
        if not linha.startswith("| ") or linha.startswith("|---"):
            continue
        celulas = [x.strip() for x in linha.strip().strip("|").split("|")]
        if len(celulas) < 2 or celulas[0] in ("column", "table · column", "subsystem"):
            continue
        if secao.startswith("## Tables by"):
            saida.append(f"| {celulas[1]} |")
        elif secao.startswith("### ") or secao.startswith(("## Legacy", "## Shared-base")):
            saida.append(f"| {celulas[0]} |")
    CHECKLIST.parent.mkdir(parents=True, exist_ok=True)
    CHECKLIST.write_text("\n".join(saida) + "\n", encoding="utf-8")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    secoes = le_inventario(sys.argv[1])
    tabelas, chaves, referencias = monta_tabelas(secoes)
    escreve(tabelas, chaves, referencias)
    escreve_checklist(sys.argv[1])
    print(f"{len(tabelas)} tables")


if __name__ == "__main__":
    main()
