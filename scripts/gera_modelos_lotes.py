#!/usr/bin/env python3
"""Writes the maternity lot card of segregated-weaning farms (mrFichaLoteDesmameSegregado.rtm:
the sows whose litters were weaned into the lot, one line each, and the lot's totals from ppAux)
and the lot history (mrHistoricoLote.rtm: one line per phase with its accumulated figures, the
economic result from ppAux4) into share/reports. Run from the repository root."""
import modelos_comum as comum
from modelos_comum import NEGRITO, linha


rotulo, campo = comum.com_altura(4.5)


COLUNAS = [("Data", "Data", 2, 25, "dd/MM/yyyy", "esquerda"), ("Matriz", "Matriz", 30, 40, "", "esquerda"),
           ("Quantidade", "Leitões", 75, 25, "0", "direita"), ("IdadeMedia", "Idade (dias)", 105, 30, "0.0", "direita"),
           ("PesoMedio", "Peso médio (kg)", 140, 35, "#,##0.00", "direita")]


def ficha():
    cab = [
        rotulo("lbTitulo", "Ficha do Lote - Maternidade", 20, 2, 150, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
        rotulo("lbLote", "Lote:", 2, 11, 12, fonte=NEGRITO),
        rotulo("lbNomeLote", "", 15, 11, 100, fonte=NEGRITO, aoObterTexto="eventoNomeLoteFicha"),
        linha("lnCabecalho", 0, 16.5, 190),
    ]
    detalhe = []
    for col, titulo, esq, larg, formato, alin in COLUNAS:
        cab.append(rotulo("lb" + col, titulo, esq, 17.5, larg, fonte=NEGRITO, alinhamento=alin))
        c = campo("db" + col, col, esq, 0.2, larg, alinhamento=alin)
        if formato:
            c["formato"] = formato
        detalhe.append(c)
    cab.append(linha("lnColunas", 0, 22.5, 190))
    totais = [rotulo("lbTotais", "Totais do lote", 0, 0, 190, 5, fonte=dict(NEGRITO, tamanho=9), fundo="#e6e6e6")]
    for i, (col, titulo, formato) in enumerate([("Matrizes", "Matrizes", "0"), ("Quantidade", "Leitões", "0"),
                                                ("QuantidadeMedia", "Leitões por matriz", "#,##0.00"),
                                                ("IdadeMedia", "Idade média (dias)", "#,##0.0"),
                                                ("PesoMedio", "Peso médio (kg)", "#,##0.00")]):
        topo = 6 + 4.5 * i
        totais.append(rotulo("lbTot" + col, titulo, 2, topo, 50))
        totais.append(campo("dbTot" + col, col, 55, topo, 30, dados="ppAux", formato=formato, alinhamento="direita"))
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Ficha do Lote - Maternidade",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 24, "componentes": cab},
            "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe},
            "sumario": {"nome": "BandaSumario", "altura": 30, "componentes": [
                {"tipo": "subrelatorio", "nome": "SubTotais", "dados": "ppAux", "esquerda": 0, "topo": 2, "largura": 190,
                 "altura": 28, "bandas": {"detalhe": {"nome": "BandaTotais", "altura": 28, "componentes": totais}}}]},
        },
    }


HISTORICO = [("nmFase", "Fase", 2, 28, "", "esquerda"), ("EntradaAcumulada", "Entradas", 31, 18, "0", "direita"),
             ("SaiMorteAcumulada", "Mortes", 50, 16, "0", "direita"),
             ("PercMortalidadeAcumulada", "Mortal. (%)", 67, 24, "#,##0.00", "direita"),
             ("DiasFase", "Dias na fase", 92, 20, "0", "direita"),
             ("TotalRacaoAcumulada", "Ração (kg)", 113, 24, "#,##0.00", "direita"),
             ("ConvAlimentarAcumulada", "Conversão", 138, 20, "#,##0.000", "direita"),
             ("GPDAcumulado", "GPD (kg/dia)", 159, 22, "#,##0.000", "direita")]

ECONOMICO = [("Receita", "Receita total"), ("Despesa", "Despesa total"), ("Lucro", "Lucro")]


def historico():
    cab = [
        rotulo("lbTitulo", "Histórico de Lote", 20, 2, 150, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
        rotulo("lbLote", "Lote:", 2, 11, 12, fonte=NEGRITO),
        rotulo("lbNomeLote", "", 15, 11, 100, fonte=NEGRITO, aoObterTexto="eventoNomeLoteFicha"),
        linha("lnCabecalho", 0, 16.5, 190),
    ]
    detalhe = []
    for col, titulo, esq, larg, formato, alin in HISTORICO:
        cab.append(rotulo("lb" + col, titulo, esq, 17.5, larg, fonte=NEGRITO, alinhamento=alin))
        c = campo("db" + col, col, esq, 0.2, larg, alinhamento=alin)
        if formato:
            c["formato"] = formato
        detalhe.append(c)
    cab.append(linha("lnColunas", 0, 22.5, 190))
    economico = [rotulo("lbSecaoEconomico", "Resultado econômico (R$)", 0, 0, 190, 5, fonte=dict(NEGRITO, tamanho=10),
                        fundo="#e6e6e6")]
    for i, (col, titulo) in enumerate(ECONOMICO):
        topo = 6 + 4.5 * i
        economico.append(rotulo("lbEco" + col, titulo, 2, topo, 50))
        c = campo("ppDBEco" + col, col, 55, topo, 30, dados="ppAux4", formato="#,##0.00", alinhamento="direita")
        if col == "Lucro":
            c["aoImprimir"] = "eventoPintaLucroRelatorioCusto"
        economico.append(c)
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Histórico de Lote",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 24, "componentes": cab},
            "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": detalhe},
            "sumario": {"nome": "BandaSumario", "altura": 22, "componentes": [
                {"tipo": "subrelatorio", "nome": "SubResultadoEconomico", "dados": "ppAux4", "esquerda": 0, "topo": 2,
                 "largura": 190, "altura": 20,
                 "bandas": {"detalhe": {"nome": "BandaDetEconomico", "altura": 20, "componentes": economico}}}]},
        },
    }


def main():
    for arquivo, modelo in (("mrFichaLoteDesmameSegregado.rtm", ficha()), ("mrHistoricoLote.rtm", historico())):
        comum.grava(arquivo, modelo, recuo=1)


if __name__ == "__main__":
    main()
