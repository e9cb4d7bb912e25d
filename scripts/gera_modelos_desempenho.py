#!/usr/bin/env python3
"""Writes the report centre's templates of the performance reports, "Mirel - Geral" and the herd
movement into share/reports (run from the repository's root; the files are kept in git)."""
import modelos_comum as comum
from modelos_comum import linha
LARGURA = 190


rotulo, campo = comum.com_altura(4.5)


def titulo_secao(nome, texto):
    return {"nome": nome + "Titulo", "altura": 7, "componentes": [
        rotulo("lbTitulo" + nome, texto, 0, 1, LARGURA, 5, fonte={"negrito": True, "tamanho": 9}, fundo="#e6e6e6")]}


# The indices per sow and year, which a maternity room filter cannot compute (kept last in their section).
SEM_SALA = {"DesmamadosFemeaAno"}


def indices(nome, dados, topo, titulo, linhas, evento):
    """A section of one row: each index on its own line, caption on the left, value on the right."""
    comps = []
    for i, linha_indice in enumerate(linhas):
        col, texto, formato, pinta = linha_indice[:4]
        y = i * 5
        comps.append(rotulo("lb" + col, texto, 4, y, 110))
        extra = {"alinhamento": "direita", "formato": formato}
        if pinta:
            extra["aoObterTexto"] = pinta
        if col in SEM_SALA:
            # a maternity room has no sow stock of its own: the row goes with the room filter
            comps[-1]["aoImprimir"] = extra["aoImprimir"] = "eventoFiltroMaternidadeAtivo"
        if len(linha_indice) > 4:
            # a figure that opens the events behind it: the tag names the listing
            extra.update(tag=linha_indice[4], aoClicar="LinkMirelGeralDrawCommandClick", aoImprimir="LinkDesempLotePrint")
        comps.append(campo(col, col, 120, y, 40, **extra))
    return {"tipo": "subrelatorio", "nome": nome, "dados": dados, "esquerda": 0, "topo": topo, "largura": LARGURA,
            "altura": 10, "aoImprimir": evento,
            "bandas": {"titulo": titulo_secao(nome, titulo),
                       "detalhe": {"nome": nome + "Det", "altura": len(linhas) * 5 + 2, "componentes": comps}}}


def tabela(nome, dados, topo, titulo, colunas, evento):
    cab, det = [], []
    x = 0.0
    for col, texto, larg, formato in colunas:
        alinh = "esquerda" if formato is None else "centro" if formato == C else "direita"
        cab.append(rotulo("lb" + nome + col, texto, x, 1, larg - 1, alinhamento=alinh, fonte={"negrito": True}))
        extra = {"alinhamento": alinh}
        if formato and formato != C:
            extra["formato"] = formato
        det.append(campo(nome + col, col, x, 0, larg - 1, **extra))
        x += larg
    cab.append(linha("ln" + nome, 0, 6, LARGURA))
    return {"tipo": "subrelatorio", "nome": nome, "dados": dados, "esquerda": 0, "topo": topo, "largura": LARGURA, "altura": 10,
            "aoImprimir": evento,
            "bandas": {"titulo": titulo_secao(nome, titulo), "cabecalho": {"nome": nome + "Cab", "altura": 7, "componentes": cab},
                       "detalhe": {"nome": nome + "Det", "altura": 4.5, "componentes": det}}}


N0 = "#,0"
N2 = "#,0.00"

C = "centro"
# The general report's herd movement: the main entries and exits.
MOVIMENTO = [("nmCategoria", "Categoria", 46, None), ("EstoqueInicial", "Est. inicial", 22, N0), ("Compra", "Compras", 16, C),
             ("Nascimentos", "Nasc.", 16, C), ("TransfFaseEnt", "Transf. ent.", 18, C), ("Morte", "Mortes", 16, C),
             ("Venda", "Vendas", 16, C), ("TransfFaseSai", "Transf. saí.", 18, C), ("EstoqueFinal", "Est. final", 22, N0)]
# The herd movement report: every cause.
MOVIMENTO_COMPLETO = [("nmCategoria", "Categoria", 45, None), ("EstoqueInicial", "Est. inicial", 20, N0),
                      ("Compra", "Compra", 13, C), ("RepInterna", "Rep. int.", 13, C), ("DescarteEnt", "Desc. ent.", 13, C),
                      ("CoberturaEnt", "Cob. ent.", 13, C), ("Nascimentos", "Nasc.", 13, C), ("TransfFaseEnt", "Transf. ent.", 15, C),
                      ("Morte", "Morte", 13, C), ("DescarteSai", "Desc. saí.", 13, C), ("CoberturaSai", "Cob. saí.", 13, C),
                      ("Desmame", "Desmame", 13, C), ("TransfFaseSai", "Transf. saí.", 15, C), ("Venda", "Venda", 13, C),
                      ("Doacao", "Doação", 13, C), ("RepInternaSaida", "Rep. int. saí.", 15, C), ("EstoqueFinal", "Est. final", 20, N0)]


def cabecalho():
    return {"nome": "BandaTitulo", "altura": 18, "componentes": [
        rotulo("Titulo", "Título", 0, 1, LARGURA, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
               fonte={"tamanho": 13, "negrito": True}),
        rotulo("Periodo", "", 0, 9, LARGURA, 5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas", fonte={"negrito": True}),
        linha("lnTitulo", 0, 16, LARGURA)]}


def grava(nome_arquivo, modelo):
    comum.grava(nome_arquivo, modelo, recuo=1)


mirel_geral = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Mirel - Geral",
    "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {
        "titulo": cabecalho(),
        "detalhe": {"nome": "BandaDetalhe", "altura": 6, "componentes": [
            tabela("srPlantel", "ppAux", 0, "Movimentação do plantel", MOVIMENTO, "eventoSecaoPlantel"),
            indices("srReproducao", "ppGeral", 1, "Reprodução", [
                ("EstoqueMedioMatrizesPeriodo", "Estoque médio de matrizes", N2, None),
                ("nuCoberturas", "Coberturas", N0, None, 1),
                ("TaxaParicao", "Taxa de parição (%)", N2, "eventoPintaIndiceTaxaParicao"),
                ("PercRepCio", "Repetições de cio (%)", N2, "eventoPintaIndicePercRepeticaoCio"),
                ("IDC", "Intervalo desmame-cobertura (dias)", N2, "eventoPintaIndiceIDC"),
                ("MediaDNP", "Dias não produtivos por parto", N2, None)], "eventoSecaoReproducao"),
            indices("srMaternidade", "ppGeral", 2, "Maternidade", [
                ("nuPartos", "Partos", N0, None, 5),
                ("MediaVivos", "Média de nascidos vivos", N2, "eventoPintaIndiceNascidosVivos"),
                ("MediaTotalNascidos", "Média de nascidos totais", N2, "eventoPintaIndiceTotalNascidos"),
                ("PercMortesRelDesmames", "Mortalidade na maternidade (%)", N2, "eventoPintaIndicePercMorteMaternidade"),
                ("DesmamadosFemeaAno", "Desmamados por fêmea por ano", N2, "eventoPintaIndiceDesmamadosFemeaAno")],
                "eventoSecaoMaternidade"),
            tabela("srFases", "ppAux2", 3, "Desempenho das fases", [
                ("nmFase", "Fase", 40, None), ("SaldoInicial", "Saldo inicial", 24, N0), ("SaldoFinal", "Saldo final", 24, N0),
                ("PesoEntrada", "Peso entrada", 24, N2), ("PesoSaida", "Peso saída", 24, N2), ("ConvAlimentar", "Conversão", 24, N2)],
                "eventoSecaoFases"),
            tabela("srHospital", "ppHospital", 4, "Hospital", [
                ("SaldoInicial", "Saldo inicial", 30, N0), ("SaldoFinal", "Saldo final", 30, N0), ("DiasFase", "Dias na fase", 30, N0)],
                "eventoSecaoHospital"),
            {"tipo": "subrelatorio", "nome": "srGanhoPeso", "dados": "ppGeral", "esquerda": 0, "topo": 5, "largura": LARGURA,
             "altura": 10, "aoImprimir": "eventoSecaoGanhoPeso",
             "bandas": {"titulo": titulo_secao("srGanhoPeso", "Ganho de peso do rebanho"),
                        "detalhe": {"nome": "srGanhoPesoDet", "altura": 12, "componentes": [
                            rotulo("lbGanhoPesoRebanho", "Ganho de peso do rebanho (kg)", 4, 0, 110),
                            rotulo("ppGanhoPesoRebanho", "", 120, 0, 40, alinhamento="direita",
                                   aoImprimir="ppGanhoPesoRebanhoGetText"),
                            rotulo("lbCAGanhoPesoRebanho", "Conversão alimentar do rebanho", 4, 5, 110),
                            rotulo("ppCAGanhoPesoRebanho", "", 120, 5, 40, alinhamento="direita",
                                   aoImprimir="ppCAGanhoPesoRebanhoGetText")]}}}]},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrMirelGeral.rtm", mirel_geral)
grava("multMirelGeral.rtm", mirel_geral)

LINKS_MOVIMENTO = {"Compra": "LinkMovCompraDrawCommandCreate", "RepInterna": "LinkMovReposicaoDrawCommandCreate",
                   "Morte": "LinkMovMorteDrawCommandCreate", "DescarteSai": "LinkMovDescarteDrawCommandCreate",
                   "Venda": "LinkMovVendaDrawCommandCreate"}


def colunas_movimento(colunas, topo_cab):
    cab, det = [], []
    x = 0.0
    for col, texto, larg, fmt in colunas:
        alinh = "esquerda" if fmt is None else "centro" if fmt == C else "direita"
        cab.append(rotulo("lb" + col, texto, x, topo_cab, larg - 1, alinhamento=alinh, fonte={"negrito": True, "tamanho": 6.5}))
        extra = {"alinhamento": alinh}
        if fmt and fmt != C:
            extra["aoImprimir"] = "getFormatacaoCampoEstoqueRelMovimentacao"
        if col in LINKS_MOVIMENTO:
            # the total opens the listing its row's code names
            extra.update(aoImprimir="LinkMovPlantelPrint", aoClicar="LinkMirelGeralDrawCommandClick",
                         aoCriarComando=LINKS_MOVIMENTO[col])
        det.append(campo(col, col, x, 0, larg - 1, **extra))
        x += larg
    return cab, det


cab_mov, det_mov = colunas_movimento(MOVIMENTO_COMPLETO, 18)
movimentacao = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Movimentação de Plantel",
    "pagina": {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 25, "componentes": [
            rotulo("Titulo", "Título", 0, 1, 277, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                   fonte={"tamanho": 13, "negrito": True}),
            rotulo("Periodo", "", 0, 9, 277, 5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas", fonte={"negrito": True}),
            linha("lnTitulo", 0, 15, 277)] + cab_mov + [linha("lnColunas", 0, 23.5, 277)]},
        "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det_mov},
        "sumario": {"nome": "BandaSumario", "altura": 12, "componentes": [
            linha("lnSumario", 0, 1, 277),
            campo("lbExpAjustePositivo", "lbExpAjustePositivo", 0, 2, 277),
            campo("lbExpAjusteNegativo", "lbExpAjusteNegativo", 0, 7, 277)]},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrMovimentacaoPlantel.rtm", movimentacao)

# The grouped performance: one row per index, one column per group or period (ppGrupos names them).
INDICE = 61
COLUNA = (277 - INDICE) / 12
cab_agr = [rotulo("lbIndice", "Índice", 0, 18, INDICE - 1, fonte={"negrito": True})]
det_agr = [campo("Indice", "Indice", 2, 0, INDICE - 3)]
for i in range(1, 13):
    x = INDICE + (i - 1) * COLUNA
    cab_agr.append(campo("N%d" % i, "N%d" % i, x, 18, COLUNA - 1, alinhamento="direita", dados="ppGrupos", fonte={"negrito": True}))
    det_agr.append(campo("G%d" % i, "G%d" % i, x, 0, COLUNA - 1, alinhamento="direita"))
agrupado = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Desempenho agrupado",
    "pagina": {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "grupos": [{"nome": "grupoSecao", "campo": "Secao", "novaPagina": False, "repeteCabecalho": False,
                "cabecalho": {"nome": "BandaSecao", "altura": 7, "componentes": [
                    campo("Secao", "Secao", 0, 1, 277, 5, fonte={"negrito": True, "tamanho": 9}, fundo="#e6e6e6")]}}],
    "bandas": {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 25, "componentes": [
            rotulo("Titulo", "Título", 0, 1, 277, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                   fonte={"tamanho": 13, "negrito": True}),
            rotulo("Periodo", "", 0, 9, 277, 5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas", fonte={"negrito": True}),
            linha("lnTitulo", 0, 15, 277)] + cab_agr + [linha("lnColunas", 0, 23.5, 277)]},
        "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det_agr},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrDesempenhoAgrupadoMatrizes.rtm", agrupado)

# "Mirel - Geral" grouped: only the fixed parts; the sections, their rows and the value columns
# are built when the report prints (reports/centre/DesempenhoAgrupado), each section a copy of
# the sub-report of subMirelGeralAgrupado.rtm with its column grid over ppValores.
geral_agrupado = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Mirel - Geral",
    "pagina": {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {
        "cabecalho": {"nome": "ppHeaderBand1", "altura": 18, "componentes": [
            rotulo("Titulo", "Título", 0, 1, 277, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                   fonte={"tamanho": 13, "negrito": True}),
            rotulo("Periodo", "", 0, 9, 277, 5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas", fonte={"negrito": True}),
            dict(linha("ppLine4", 0, 16, 277), aoImprimir="ppLine4Print")]},
        "detalhe": {"nome": "ppDetailBand1", "altura": 0, "componentes": []},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrMirelGeralAgrupado2.rtm", geral_agrupado)

secao_agrupada = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Seção do Mirel - Geral",
    "pagina": {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {"detalhe": {"nome": "ppDetailBand1", "altura": 0, "componentes": [
        {"tipo": "subrelatorio", "nome": "ppSubReport", "dados": "ppGeral", "esquerda": 0, "topo": 0, "largura": 277, "altura": 5,
         "bandas": {"detalhe": {"nome": "ppDetaiBandOff", "altura": 5, "componentes": [
             rotulo("lbTituloSecao", "", 0, 0.795, 35, 4.022, fonte={"tamanho": 10, "negrito": True}),
             {"tipo": "subrelatorio", "nome": "ppSubReportColunas", "dados": "ppValores", "esquerda": 35.454, "topo": 0,
              "largura": 241, "altura": 5, "larguraColuna": 40,
              "bandas": {"detalhe": {"nome": "ppDetailBandColunas", "altura": 5, "componentes": [
                  campo("lbGrupoColuna", "nmGrupo", 0, 0.795, 39, 3.26, alinhamento="centro", dados="ppValores",
                        fonte={"negrito": True})]}}}]}}}]}}}
grava("subMirelGeralAgrupado.rtm", secao_agrupada)

# The complete closed-lot report: only the fixed parts (title, period, the lot column, the shapes
# and lines sized to the built width); a column per index the farm chose is added when the report
# prints (reports/centre/LancadoresLotesFechados). The column headings start at ppShape1's top;
# the lot rows are ppGeral, the phase's totals ppTotais.
lotes_fechados = {
    "formato": "mirel-relatorio", "versao": 1, "nome": "Desempenho dos lotes fechados",
    "pagina": {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
    "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
    "bandas": {
        "cabecalho": {"nome": "ppHeaderBand1", "altura": 29, "componentes": [
            dict(linha("ppLine2", 13.494, 0.3, 262.806), cor="#C0C0C0"),
            rotulo("Titulo", "Título", 0, 1.5, 250, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
                   fonte={"tamanho": 13, "negrito": True}),
            rotulo("Periodo", "", 0, 9, 250, 5, alinhamento="centro", aoImprimir="eventoGetIntervaloDatas", fonte={"negrito": True}),
            dict(linha("ppLine4", 13.494, 15.5, 262.806), cor="#C0C0C0"),
            {"tipo": "retangulo", "nome": "ppShape1", "esquerda": 0, "topo": 17, "largura": 276.3, "altura": 12, "espessura": 0.2,
             "cor": "#C0C0C0", "preenchimento": "#F5F5F5"},
            rotulo("lbLote", "Lote", 0.265, 21.498, 20, 3.5, fonte={"negrito": True})]},
        "detalhe": {"nome": "ppDetailBand1", "altura": 4.3, "componentes": [
            campo("ppDBnmLote", "nmLote", 0, 0.529, 21, 3.26, fundo="#EAEAEA", aoObterTexto="eventoGetCor")]},
        "sumario": {"nome": "ppSummaryBand1", "altura": 5.5, "componentes": [
            {"tipo": "retangulo", "nome": "ppShape2", "esquerda": 0, "topo": 0.3, "largura": 276.3, "altura": 4.9, "espessura": 0.2,
             "cor": "#C0C0C0", "preenchimento": "#F5F5F5"},
            rotulo("lbTotal", "Total", 0.265, 0.794, 20, 3.5, fonte={"negrito": True})]},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []}}}
grava("mrDesempLotesFechCompletoConfig.rtm", lotes_fechados)
