#!/usr/bin/env python3
"""Writes the report centre's templates of the global sales report and the feed change map into
share/reports (run from the repository's root; the files are kept in git)."""
import modelos_comum as comum
from modelos_comum import calculo, linha
LARGURA = 277
N0 = "#,##0"
N2 = "#,##0.00"
N3 = "#,##0.000"


rotulo, campo = comum.com_altura(4.5)


def soma(nome, col, esq, topo, larg, formato, **extra):
    c = calculo(nome, col, esq, topo, larg, 4.5, alinhamento="direita")
    c["formato"] = formato  # after the alignment in these files
    c.update(extra)
    return c


def cabecalho(titulo):
    return [rotulo("Titulo", titulo, 40, 3.8, LARGURA - 80, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
            rotulo("Periodo", "", 40, 11, LARGURA - 80, 5, alinhamento="centro", fonte={"tamanho": 10, "negrito": True}),
            linha("lnCabecalho", 0, 17, LARGURA)]


def grava(nome_arquivo, modelo):
    comum.grava(nome_arquivo, modelo, recuo=1)


def pagina():
    return {"papel": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}}


# ---- global sales: (column, caption, width, options)
DATA = {"formato": "dd/MM/yyyy"}
COLUNAS_VENDA = [
    ("dtVenda", "Data", 20, DATA),
    ("nmIdentificacao", "Brinco/Lote", 30, {}),
    ("nmComprador", "Comprador", 50, {}),
    ("nmTipoVenda", "Tipo venda", 24, {}),
    ("nuNota", "Núm.Nota", 18, {}),
    ("IdadeOuCiclo", "Idade/Ciclo", 14, {"alinhamento": "direita"}),
    ("Quantidade", "Quantidade", 16, {"alinhamento": "direita", "formato": N0, "aoImprimir": "eventoMostraQtdRelVendas"}),
    ("PesoTotal", "Peso total (Kg)", 24, {"alinhamento": "direita", "formato": N2}),
    ("PesoLeitao", "Peso leitão (Kg)", 22, {"alinhamento": "direita", "formato": N2}),
    ("vlTotal", "Valor (R$)", 26, {"alinhamento": "direita", "formato": N2}),
    ("vlKg", "Valor/Kg (R$)", 22, {"alinhamento": "direita", "formato": N3}),
    ("GTA", "GTA", 11, {}),
]


def posicoes():
    x, r = 0.0, {}
    for col, _, larg, _ in COLUNAS_VENDA:
        r[col] = (x, larg)
        x += larg
    return r


def totais(prefixo, topo, ponderados, negrito=False, calc_nomes=None):
    """Sums of quantity, weight and value under their columns, and the weighted means beside them."""
    p = posicoes()
    fonte = {"negrito": True} if negrito else {}
    nomes = calc_nomes or {}
    comps = []
    for col, formato in (("Quantidade", N0), ("PesoTotal", N2), ("vlTotal", N2)):
        x, larg = p[col]
        comps.append(soma(nomes.get(col, prefixo + col), col, x, topo, larg - 1, formato, fonte=fonte))
    for col, legenda, coluna_peso in ponderados:
        x, larg = p[coluna_peso]
        comps.append(rotulo(prefixo + "lb" + col, legenda, x - 40, topo + 5, 40 + larg - 1, alinhamento="direita", fonte=fonte))
        comps.append(campo(prefixo + col, col, x, topo + 10, larg - 1, alinhamento="direita",
                           formato=N3 if "vlKg" in col else N2, fonte=fonte))
    return comps


def venda_global(nome_arquivo, completo, por_comprador):
    p = posicoes()
    cab_colunas, det = [], []
    for col, legenda, larg, opc in COLUNAS_VENDA:
        x = p[col][0]
        if por_comprador and col == "nmComprador":
            col, legenda = "nmFase", "Fase"
        extra_cab = {"alinhamento": opc.get("alinhamento", "esquerda"), "fonte": {"negrito": True}}
        cab_colunas.append(rotulo("cab" + col, legenda, x, 18.5, larg - 1, **extra_cab))
        det.append(campo(col, col, x, 0, larg - 1, **{k: v for k, v in opc.items()}))
    chave = "nmComprador" if por_comprador else "cdFase"
    grupo_cab = [rotulo("lbGrupo", "Comprador:" if por_comprador else "Fase:", 0, 1, 22, fonte={"negrito": True}),
                 campo("Grupo" + chave, "nmComprador" if por_comprador else "nmFase", 22, 1, 120, fonte={"negrito": True})]
    if por_comprador:
        ponderados = [("vlKgPonderadoComprador", "Valor/Kg ponderado:", "vlKg")]
        nomes = {"Quantidade": "ppDBCalc9"}
        rod = totais("Grupo", 1, ponderados, calc_nomes=nomes)
        rod.append(soma("ppDBCalc11", "IdadePonderadaComprador", 0, 1, 1, N2, visivel=False))
        rod.append(rotulo("lbIdadeMediaComprador", "Idade média:", 0, 6, 30, alinhamento="direita"))
        rod.append(rotulo("ppLIdadeMediaComprador", "0", 31, 6, 20, aoImprimir="eventoCalculaIdadeMediaComprador"))
    else:
        ponderados = [("PesoPonderadoFase", "Peso médio ponderado:", "PesoLeitao"), ("vlKgPonderadoFase", "Valor/Kg ponderado:", "vlKg")]
        rod = totais("Grupo", 1, ponderados)
    rod.insert(0, rotulo("lbTotalGrupo", "Total:", 0, 1, 30, fonte={"negrito": True}))
    rod.insert(0, linha("lnGrupo", 0, 0.5, LARGURA))
    granja_rod = [linha("lnGranja", 0, 0.5, LARGURA), rotulo("lbTotalGranja", "Total da granja:", 0, 1, 40, fonte={"negrito": True})]
    granja_rod += totais("Granja", 1, [("PesoPonderadoTotal", "Peso médio ponderado:", "PesoLeitao"),
                                       ("vlKgPonderadoTotal", "Valor/Kg ponderado:", "vlKg")], negrito=True)
    modelo = {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Vendas - Global", "pagina": pagina(), "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [
            {"nome": "grupoEmpresa", "campo": "cdEmpresa", "novaPagina": False, "repeteCabecalho": True,
             "cabecalho": {"nome": "BandaGranjaCab", "altura": 6, "componentes": [
                 rotulo("lbGranja", "Granja:", 0, 1, 22, fonte={"negrito": True}),
                 campo("nmEmpresa", "nmEmpresa", 22, 1, 120, fonte={"negrito": True})]},
             "rodape": {"nome": "BandaGranjaRod", "altura": 17, "componentes": granja_rod}},
            {"nome": "grupo" + chave, "campo": chave, "novaPagina": False, "repeteCabecalho": True,
             "cabecalho": {"nome": "BandaGrupoCab", "altura": 6, "componentes": grupo_cab},
             "rodape": {"nome": "BandaGrupoRod", "altura": 17, "componentes": rod}},
        ],
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 25,
                          "componentes": cabecalho("Vendas - Global") + cab_colunas + [linha("lnColunas", 0, 24, LARGURA)]},
            "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "visivel": completo, "componentes": det},
            "sumario": {"nome": "BandaSumario", "altura": 8, "componentes": [
                linha("lnSumario", 0, 0.5, LARGURA), rotulo("lbTotalGeral", "Total geral:", 0, 1.5, 40, fonte={"negrito": True})] +
                totais("Geral", 1.5, [], negrito=True)},
            "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []},
        },
    }
    grava(nome_arquivo, modelo)


venda_global("mrVendaGlobalCompletoFase.rtm", True, False)
venda_global("mrVendaGlobalCompletoComprador.rtm", True, True)
venda_global("mrVendaGlobalResumidoFase.rtm", False, False)
venda_global("mrVendaGlobalResumidoComprador.rtm", False, True)


# ---- feed change map
COLUNAS_MAPA = [("nmLote", "Lote", 40, {}), ("Saldo", "Saldo", 16, {"alinhamento": "direita", "formato": N0}),
                ("DataInicio", "Troca", 22, DATA), ("Inicio", "Dia", 12, {"alinhamento": "direita", "formato": N0}),
                ("nmRacao", "Ração", 50, {}), ("Quantidade", "Quantidade", 24, {"alinhamento": "direita", "formato": N2}),
                ("DataProx", "Próxima troca", 24, DATA), ("RacaoProx", "Próxima ração", 50, {}),
                ("QtdeProx", "Qtde. próxima", 24, {"alinhamento": "direita", "formato": N2})]


def mapa(nome_arquivo, subtitulo, grupo=None):
    x, cab, det = 0.0, [], []
    for col, legenda, larg, opc in COLUNAS_MAPA:
        cab.append(rotulo("cab" + col, legenda, x, 18.5, larg - 1, alinhamento=opc.get("alinhamento", "esquerda"), fonte={"negrito": True}))
        det.append(campo(col, col, x, 0, larg - 1, **opc))
        x += larg
    comps = cabecalho("Mapa de Troca de Rações")
    comps[1]["texto"] = subtitulo
    modelo = {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Mapa de Troca de Rações", "pagina": pagina(), "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 25, "componentes": comps + cab + [linha("lnColunas", 0, 24, LARGURA)]},
            "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
            "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []},
        },
    }
    if grupo:
        col, legenda, mostra = grupo
        modelo["grupos"] = [{"nome": "grupo" + col, "campo": col, "novaPagina": False, "repeteCabecalho": True,
                             "cabecalho": {"nome": "BandaGrupoCab", "altura": 6, "componentes": [
                                 rotulo("lbGrupo", legenda, 0, 1, 22, fonte={"negrito": True}),
                                 campo("Grupo" + col, mostra, 22, 1, 120, fonte={"negrito": True})]}}]
    grava(nome_arquivo, modelo)


mapa("mrMapaRacaoPorData.rtm", "Por data da troca")
mapa("mrMapaRacaoPorRacao.rtm", "Por ração", ("nmRacao", "Ração:", "nmRacao"))
mapa("mrMapaRacaoPorLote.rtm", "Por lote", ("cdLote", "Lote:", "nmLote"))
