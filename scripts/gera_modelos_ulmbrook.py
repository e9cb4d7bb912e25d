#!/usr/bin/env python3
"""Writes the cooperative's financial report templates into share/reports: the entries of an
account type (reports window and listing) and the economic result by month, two months, quarter
and half year. Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, VALOR, campo, grava, linha, rotulo

LARGURA = 277  # landscape A4 inside the margins
MESES = ["Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"]
# period kind: template, columns of the account, group account and group, captions
PERIODOS = [
    ("cusUlmbrookResultadoEconon.rtm", "Resultado Econômico Mensal", "vlMes{:02d}t", "vlMesTotal{:02d}", "vlMesGrupo{:02d}", MESES),
    ("cusUlmbrookResultadoEcononBi.rtm", "Resultado Econômico Bimestral", "vlBi{:02d}", "vlBiTotal{:02d}", "vlBiGrupo{:02d}",
     ["1º Bimestre", "2º Bimestre", "3º Bimestre", "4º Bimestre", "5º Bimestre", "6º Bimestre"]),
    ("cusUlmbrookResultadoEcononTri.rtm", "Resultado Econômico Trimestral", "vlTri{:02d}", "vlTriTotal{:02d}", "vlTriGrupo{:02d}",
     ["1º Trimestre", "2º Trimestre", "3º Trimestre", "4º Trimestre"]),
    ("cusUlmbrookResultadoEcononSe.rtm", "Resultado Econômico Semestral", "vlSem{:02d}", "vlSemTotal{:02d}", "vlSemGrupo{:02d}",
     ["1º Semestre", "2º Semestre"]),
]
CONTA = 56     # width of the account name column
TOTAL = 20     # the year (or weighted) column
PERC = 13      # the share column


def valores(prefixo, coluna_total, coluna_perc, n, topo, evento, fonte=None):
    """The period columns, the year and the share of one line (the page frame adds the page footer)."""
    larg = (LARGURA - CONTA - TOTAL - PERC) / n
    extra = {"fonte": fonte} if fonte else {}
    comps = []
    for i in range(n):
        nome = prefixo.format(i + 1)
        comps.append(campo(nome, nome, CONTA + i * larg, topo, larg - 0.5, 4, alinhamento="direita", aoObterTexto=evento,
                           **extra))
    comps.append(campo(coluna_total, coluna_total, LARGURA - TOTAL - PERC, topo, TOTAL - 0.5, 4, alinhamento="direita",
                       aoObterTexto=evento, **extra))
    if coluna_perc:
        comps.append(campo(coluna_perc, coluna_perc, LARGURA - PERC, topo, PERC, 4, formato=VALOR, alinhamento="direita",
                           aoObterTexto="eventoGetTextoColorAbaixo", **extra))
    return comps


def resultado(arquivo, nome, conta, grupo_conta, grupo, titulos):
    n = len(titulos)
    larg = (LARGURA - CONTA - TOTAL - PERC) / n
    captions = [rotulo("lbConta", "Conta", 0, 27, CONTA, 4, fonte=NEGRITO)]
    for i, t in enumerate(titulos):
        captions.append(rotulo("lbPeriodo%02d" % (i + 1), t, CONTA + i * larg, 27, larg - 0.5, 4, alinhamento="direita",
                               fonte=NEGRITO))
    captions += [
        rotulo("ppLabel23", "TOTAL", LARGURA - TOTAL - PERC, 27, TOTAL - 0.5, 4, alinhamento="direita", fonte=NEGRITO,
               aoImprimir="ppLabel23Print"),
        rotulo("lbPercentual", "%", LARGURA - PERC, 27, PERC, 4, alinhamento="direita", fonte=NEGRITO),
        linha("lnColunas", 0, 31.5, LARGURA),
    ]
    cabecalho = [
        rotulo("Titulo", nome, 40, 3, LARGURA - 80, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True},
               aoImprimir="eventoGetTituloRelatorio"),
        rotulo("Periodo", "", 40, 10.5, LARGURA - 80, 5, alinhamento="centro"),
        rotulo("pplFiltro", "", 0, 17, LARGURA, 4.5, aoImprimir="pplFiltroPrint"),
        linha("lnCabecalho", 0, 22, LARGURA),
        rotulo("lbValores", "Valores em R$", 0, 22.5, 60, 4, fonte={"italico": True}),
    ] + captions
    return comum.documento(arquivo[:-4], "paisagem", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 33, "componentes": cabecalho},
        "detalhe": {"nome": "ppDetailBand1", "altura": 4, "aoImprimir": "ppDetailBand1BeforePrint", "componentes": [
            campo("Conta", "Conta", 0, 0, CONTA, 4, aoObterTexto="ppDBText1GetText"),
            *valores(conta, "ValorConta", "PercentualConta", n, 0, "eventoGetTextoConta")]},
    }, tamanho=6.5) | {"grupos": [
        {"nome": "grupoGrupo", "campo": "grupo", "novaPagina": False, "repeteCabecalho": False,
         "cabecalho": {"nome": "ppGroupHeaderBand1", "altura": 2.5, "aoImprimir": "ppGroupHeaderBand1BeforePrint",
                       "componentes": [linha("lnGrupo", 0, 1.2, LARGURA, cor="#b0b0b0")]},
         "rodape": {"nome": "ppGroupFooterBand1", "altura": 5.5, "componentes": [
             {"tipo": "retangulo", "nome": "ppShape1", "esquerda": 0, "topo": 0.3, "largura": LARGURA, "altura": 4.8,
              "cor": "#ffffff", "preenchimento": "#ffffff", "aoImprimir": "ppShape1Print"},
             campo("nmGrupoRodape", "nmGrupoRodape", 1, 0.7, CONTA - 1, 4, fonte=NEGRITO),
             *valores(grupo, "ValorGrupo", "PercentualGrupo", n, 0.7, "eventoGetTextoConta", NEGRITO)]}},
        {"nome": "grupoGrupoConta", "campo": "nmGrupoConta", "novaPagina": False, "repeteCabecalho": False,
         "cabecalho": {"nome": "ppGroupHeaderBand2", "altura": 4.5, "aoImprimir": "ppGroupHeaderBand2BeforePrint",
                       "componentes": [
                           campo("nmGrupoConta", "nmGrupoConta", 0, 0.3, CONTA, 4, fonte={"italico": True, "negrito": True}),
                           *valores(grupo_conta, "ValorGrupoConta", "PercentualGrupoConta", n, 0.3, "eventoGetTextoConta",
                                    {"italico": True, "negrito": True})]},
         "rodape": {"nome": "ppGroupFooterBand2", "altura": 0, "componentes": []}},
    ]}


def lancamentos(arquivo, nome, asterisco):
    """The entries of an account type by group account and account (the reports window) or as the
    listing orders them (the filter dialog, imported entries marked)."""
    L = 277
    cab = [
        *comum.titulo(nome, L - 80, evento="TituloPrint" if asterisco else "eventoGetTituloRelatorio", esq=40),
        linha("lnCabecalho", 0, 18, L),
        rotulo("lbData", "Data", 0, 19.5, 18, 4, fonte=NEGRITO),
        rotulo("lbConta", "Conta Financeira", 19, 19.5, 55, 4, fonte=NEGRITO),
        rotulo("lbProduto", "Produto", 75, 19.5, 55, 4, fonte=NEGRITO),
        rotulo("lbEntidade" if not asterisco else "ppLabel7", "Fornecedor", 131, 19.5, 50, 4, fonte=NEGRITO,
               **({"aoImprimir": "ppLabel7Print"} if asterisco else {})),
        rotulo("lbNota", "Nota", 182, 19.5, 18, 4, fonte=NEGRITO),
        rotulo("lbQuantidade", "Quantidade", 201, 19.5, 22, 4, alinhamento="direita", fonte=NEGRITO),
        rotulo("lbVolume", "Volume", 224, 19.5, 22, 4, alinhamento="direita", fonte=NEGRITO),
        rotulo("lbValor", "Valor (R$)", 247, 19.5, 28, 4, alinhamento="direita", fonte=NEGRITO),
        linha("lnColunas", 0, 24, L),
    ]
    det = [
        campo("dtLancamento", "dtLancamento", 0, 0, 18, 4, formato="dd/MM/yyyy"),
        campo("nmConta", "nmConta", 19, 0, 55, 4),
        campo("nmProduto", "nmProduto", 75, 0, 55, 4),
        campo("nmEntidade", "nmEntidade", 131, 0, 50, 4),
        campo("nuNota", "nuNota", 182, 0, 18, 4),
        campo("Quantidade", "Quantidade", 201, 0, 22, 4, formato=VALOR, alinhamento="direita"),
        campo("Volume", "Volume", 224, 0, 22, 4, formato=VALOR, alinhamento="direita"),
        # the reports window colours negative values; the listing prints them with their sign
        campo("ValorTotal", "ValorTotal", 247, 0, 28, 4, alinhamento="direita",
              **({"formato": VALOR} if asterisco else {"aoObterTexto": "eventoGetTextoColorAbaixo"})),
    ]
    if asterisco:
        det.append(rotulo("pplbAsterisco", "*", 275.5, 0, 1.5, 4, aoImprimir="pplbAsteriscoPrint"))
    sumario = [
        linha("lnSumario", 0, 0.5, L),
        rotulo("lbTotalGeral", "Total geral:", 150, 1.5, 95, 4.5, alinhamento="direita", fonte=NEGRITO),
        comum.calculo("TotalGeral", "ValorTotal", 247, 1.5, 28, 4.5, formato=VALOR, alinhamento="direita", fonte=NEGRITO),
    ]
    if asterisco:
        sumario.append(rotulo("lbLegenda", "* Lançamento importado da Trialis", 0, 7, 120, 4, fonte={"italico": True}))
    m = comum.documento(arquivo[:-4], "paisagem", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 25, "componentes": cab},
        "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
        "sumario": {"nome": "BandaSumario", "altura": 12 if asterisco else 7, "componentes": sumario},
    })
    if not asterisco:
        # by account: its name and its total; the account header is hidden when one account was chosen
        m["grupos"] = [{
            "nome": "grupoConta", "campo": "cdConta", "novaPagina": False, "repeteCabecalho": True,
            "cabecalho": {"nome": "BandaContaCab", "altura": 5.5, "aoImprimir": "eventoEscondeBandBeforePrint", "componentes": [
                campo("lbNomeConta", "nmConta", 0, 1, 120, 4, fonte=NEGRITO)]},
            "rodape": {"nome": "BandaContaRod", "altura": 5.5, "componentes": [
                rotulo("lbTotalConta", "Total da conta:", 150, 0.5, 95, 4, alinhamento="direita"),
                comum.calculo("TotalConta", "ValorTotal", 247, 0.5, 28, 4, formato=VALOR, alinhamento="direita",
                              escopo="grupoConta")]},
        }]
    return m


for arquivo, nome, conta, grupo_conta, grupo, titulos in PERIODOS:
    grava(arquivo, resultado(arquivo, nome, conta, grupo_conta, grupo, titulos))
grava("cusUlmbrookDespesasReceitas.rtm", lancamentos("cusUlmbrookDespesasReceitas.rtm", "Despesas", False))
grava("cusUlmbrookContaFinanceira.rtm", lancamentos("cusUlmbrookContaFinanceira.rtm", "Despesas", True))
