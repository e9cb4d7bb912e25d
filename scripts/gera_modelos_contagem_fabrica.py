#!/usr/bin/env python3
"""Writes the feed mill's stock count template (fabContagemEstoque.rtm) into share/reports:
the count being made (its preview) and the listing of the adjusted items of a period.
Run from the repository root."""
import json
import os

NEGRITO = {"negrito": True}
QTD = "#,##0.000"


def rotulo(nome, texto, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def linha(nome, topo, larg=190):
    return {"tipo": "linha", "nome": nome, "esquerda": 0, "topo": topo, "largura": larg, "altura": 0}


COLUNAS = [  # name, caption, column, left, width, number
    ("Tipo", "Tipo", "Tipo", 2, 20, False),
    ("cdProduto", "Código", "cdProduto", 23, 14, False),
    ("nmProduto", "Produto", "nmProduto", 38, 50, False),
    ("nmGrupo", "Grupo", "nmGrupo", 89, 30, False),
    ("Estoque", "Estoque Atual", "Estoque", 120, 25, True),
    ("Contagem", "Contagem", "Contagem", 146, 21, True),
    ("qtDiferenca", "Diferença", "qtDiferenca", 168, 21, True),
]


def contagem():
    cab = [rotulo("Titulo", "Acerto de Estoque", 0, 3.8, 190, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           rotulo("Periodo", "", 0, 11.5, 190, 5, alinhamento="centro"),
           linha("lnCabecalho", 19)]
    det = []
    for nome, titulo, col, esq, larg, numero in COLUNAS:
        extra = {"alinhamento": "direita"} if numero else {}
        cab.append(rotulo("lb" + nome, titulo, esq, 21, larg, fonte=NEGRITO, **extra))
        c = campo("ppDB" + nome, col, esq, 0, larg, **extra)
        if numero:
            c["formato"] = QTD
        if nome == "Tipo":
            c["aoObterTexto"] = "eventoTipoProduto"
        det.append(c)
    cab.append(linha("lnColunas", 27))
    sumario = [linha("lnSumario", 1), rotulo("lbLegenda", "", 2, 3, 186, 10, aoImprimir="eventoLegenda")]
    return {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Acerto de Estoque",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {"cabecalho": {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                   "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                   "sumario": {"nome": "BandaSumario", "altura": 14, "componentes": sumario}},
    }


with open(os.path.join("share", "reports", "fabContagemEstoque.rtm"), "w", encoding="utf-8") as f:
    json.dump(contagem(), f, ensure_ascii=False, indent=2)
    f.write("\n")
